/*
 * Plays effects and music by name over one audio backend and fades the music with repeating
 * scheduler steps. A track change is spread over time: PlayBackgroundMusic, finding a current
 * track, stores the new name as the next one and starts a fade-out, whose last step stops the old
 * track, clears the current name and starts the next. The fades work on one shared music volume,
 * so scheduling one removes the others. The player's switches, the place's sound and the vibration
 * are reached through hooks.
 */
#include "utils/pm_audio_engine.h"

#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scheduler/Scheduler.h"
#include "utils/assert_util.h"
#include "utils/random_util.h"

namespace {

constexpr const char* kSourcePath = "utils/pm_audio_engine";
constexpr const char* kEffectExtension = ".wav";
constexpr const char* kMusicExtension = ".mp3";
constexpr int kFadeStepFrames = 6;
constexpr float kFadeStepVolume = 0.1f;
// Float steps of 0.1 do not land exactly on 0 or 1; this keeps a full fade
// at ten steps plus the final one.
constexpr float kVolumeEpsilon = 1e-4f;
// Must stay a power of two, because PlayTyping uses this number minus one as a bit mask.
constexpr int kTypingSounds = 4;

PMAudioEngineHooks& hookSlot() {
    // Built on first use, so the slot is ready however early SetHooks is called.
    static PMAudioEngineHooks hooks;
    return hooks;
}

engine::Scheduler* scheduler() {
    return engine::Director::shared().getScheduler();
}

std::string FileName(const char* name, const char* extension) {
    // A missing name must stay empty rather than become a bare extension, since the play calls
    // test for an empty file name.
    if (!name || !*name) return std::string();
    return std::string(name) + extension;
}

}  // namespace

void PMAudioEngine::SetHooks(PMAudioEngineHooks hooks) {
    hookSlot() = std::move(hooks);
}

const PMAudioEngineHooks& PMAudioEngine::hooks() {
    return hookSlot();
}

PMAudioEngine::~PMAudioEngine() {
    // Removes the fades so that the scheduler has no step left to call on a destroyed object.
    scheduler()->unscheduleAllForTarget(this);
    set_prev_bgm(nullptr);
    set_cur_bgm(nullptr);
    set_next_bgm(nullptr);
    if (audio_engine_) audio_engine_->end();
}

bool PMAudioEngine::init() {
    // Comes before LoadSetting, whose music switch starts a fade; without a backend ScheduleFade
    // would schedule nothing.
    set_audio_engine(engine::sharedAudioBackend());
    LoadSetting();
    if (!audio_engine()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void PMAudioEngine::SetText(std::optional<std::string>& text, const char* value) {
    if (!value) {
        text.reset();
        return;
    }
    // An equal text keeps the stored copy, so pointers already handed out by the getters stay
    // valid.
    if (text && *text == value) return;
    text = std::string(value);
}

// ---- switches

void PMAudioEngine::LoadSetting() {
    bool bgm = false;
    bool effect = false;
    bool vibrate = false;
    const PMAudioEngineHooks& h = hooks();
    // The hook fills local variables, so a failed load leaves the current switches untouched.
    if (!h.load_switches || !h.load_switches(&bgm, &effect, &vibrate)) {
        engine::log("PMAudioEngine: no player record, the sound switches stay as they are");
        return;
    }
    // The setters are used rather than the fields so that the values take effect on the sound;
    // each one also hands its value back to the save_switch hook.
    set_bgm_on(bgm);
    set_effect_on(effect);
    set_vibrate_on(vibrate);
}

void PMAudioEngine::SaveSwitch(kPM_SOUND_SWITCH which, bool on) {
    if (hooks().save_switch) hooks().save_switch(which, on);
}

void PMAudioEngine::set_bgm_on(bool on) {
    // Has to be set before ScheduleVolumeUp, which reads it and would otherwise start no fade when
    // the music is switched on.
    bgm_on_ = on;
    // A track change under way keeps its fade-out: cutting it short would
    // leave the old track playing and the next one never started. The next
    // track then starts silent or fades in, as the switch now says.
    bool changing = IsFadeScheduled(engine::floatHandler(&PMAudioEngine::VolumeDownForStopStep)) ||
                    IsFadeScheduled(engine::floatHandler(&PMAudioEngine::VolumeDownForPauseStep));
    if (!changing) {
        if (on)
            ScheduleVolumeUp();
        else
            ScheduleVolumeDown();
    }
    SaveSwitch(kPM_SOUND_SWITCH_BGM, on);
}

void PMAudioEngine::set_effect_on(bool on) {
    effect_on_ = on;
    if (!on && audio_engine_) audio_engine_->stopAllEffects();
    SaveSwitch(kPM_SOUND_SWITCH_EFFECT, on);
}

void PMAudioEngine::set_vibrate_on(bool on) {
    vibrate_on_ = on;
    SaveSwitch(kPM_SOUND_SWITCH_VIBRATE, on);
}

// ---- effects

unsigned int PMAudioEngine::PlayEffect(const char* name) {
    if (!effect_on_ || !audio_engine_) return 0;
    std::string file = FileName(name, kEffectExtension);
    if (file.empty()) return 0;
    return audio_engine_->playEffect(file, false);
}

unsigned int PMAudioEngine::PlayTyping() {
    // The mask is 3 for four sounds: a random value of 10 leaves 2, which plays "typing3".
    int number = static_cast<int>(RandomUtil::Random() & (kTypingSounds - 1)) + 1;
    return PlayEffect(engine::formatString("typing%d", number).c_str());
}

void PMAudioEngine::StopEffect(unsigned int id) {
    if (audio_engine_) audio_engine_->stopEffect(id);
}

float PMAudioEngine::GetEffectsVolume() const {
    return audio_engine_ ? audio_engine_->getEffectsVolume() : 0;
}

void PMAudioEngine::SetEffectsVolume(float volume) {
    if (audio_engine_) audio_engine_->setEffectsVolume(engine::clampVolume(volume));
}

void PMAudioEngine::PreloadEffects(engine::Array* names) {
    if (!names || !audio_engine_) return;
    for (engine::Ref* obj : *names)
        if (auto* name = engine::as<engine::String>(obj))
            if (name->length() > 0)
                audio_engine_->preloadEffect(FileName(name->getCString(), kEffectExtension));
}

// ---- music

void PMAudioEngine::PlayPlaceBaseSound() {
    std::string sound = hooks().place_base_sound ? hooks().place_base_sound() : std::string();
    if (!sound.empty())
        PlayBackgroundMusic(sound.c_str(), true);
    else
        StopBackgroundMusic(nullptr, false);
}

void PMAudioEngine::PlayBackgroundMusic(const char* name, bool loop) {
    std::string file = FileName(name, kMusicExtension);
    const char* current = cur_bgm();
    if (current && *current) {
        // The start is put off: when the fade-out ends, PlayNextBackgroundMusic calls this method
        // again with the current name cleared, and the code below runs.
        StopBackgroundMusic(name);
        return;
    }
    // The name may point into one of the texts about to change.
    std::optional<std::string> track;
    if (name) track = name;
    set_next_bgm(nullptr);
    set_prev_bgm(cur_bgm());
    set_cur_bgm(Text(track));
    // The track names have already changed at this point, so a null name leaves no current track
    // and starts nothing.
    if (file.empty() || !audio_engine_) return;
    // Silences the backend before the start so that the track is not heard at the old volume. With
    // the music switch off it then simply stays at 0.
    audio_engine_->setBackgroundMusicVolume(0);
    audio_engine_->playBackgroundMusic(file, loop);
    ScheduleVolumeUp();
}

void PMAudioEngine::StopBackgroundMusic(const char* next_name, bool) {
    const char* current = cur_bgm();
    // An empty name counts as no track, as in PlayBackgroundMusic. The two methods call each other
    // under opposite conditions, so they cannot loop.
    if (!current || !*current) {
        PlayBackgroundMusic(next_name, true);
        return;
    }
    set_next_bgm(next_name);
    set_prev_bgm(nullptr);
    ScheduleVolumeDownForStop();
}

void PMAudioEngine::PauseBackgroundMusic(const char* next_name) {
    const char* current = cur_bgm();
    if (!current || !*current) {
        PlayBackgroundMusic(next_name, true);
        return;
    }
    set_next_bgm(next_name);
    ScheduleVolumeDownForPause();
}

void PMAudioEngine::PlayPrevBackgroundMusic(bool loop) {
    // The local copy keeps the name valid while the stored previous name is being overwritten.
    std::optional<std::string> prev;
    if (prev_bgm()) prev = prev_bgm();
    PlayBackgroundMusic(Text(prev), loop);
}

void PMAudioEngine::ResumeBackgroundMusic() {
    if (audio_engine_) audio_engine_->resumeBackgroundMusic();
}

bool PMAudioEngine::IsBackgroundMusicPlaying() const {
    return audio_engine_ && audio_engine_->isBackgroundMusicPlaying();
}

float PMAudioEngine::getBackgroundMusicVolume() const {
    return audio_engine_ ? audio_engine_->getBackgroundMusicVolume() : 0;
}

void PMAudioEngine::SetBackgroundMusicVolume(float volume) {
    if (audio_engine_) audio_engine_->setBackgroundMusicVolume(engine::clampVolume(volume));
}

void PMAudioEngine::PreloadBackgroundMusics(engine::Array* names) {
    if (!names || !audio_engine_) return;
    for (engine::Ref* obj : *names)
        if (auto* name = engine::as<engine::String>(obj))
            if (name->length() > 0)
                audio_engine_->preloadBackgroundMusic(FileName(name->getCString(), kMusicExtension));
}

void PMAudioEngine::Vibrate() {
    if (vibrate_on_ && hooks().vibrate) hooks().vibrate();
}

// ---- fades

void PMAudioEngine::UnscheduleFade(engine::FloatHandler step) {
    scheduler()->unscheduleSelector(step, this);
}

bool PMAudioEngine::IsFadeScheduled(engine::FloatHandler step) const {
    // The scheduler takes a non-const target; the cast serves only to ask about it.
    return scheduler()->isScheduled(step, const_cast<PMAudioEngine*>(this));
}

void PMAudioEngine::UnscheduleOtherFades(engine::FloatHandler step) {
    const engine::FloatHandler fades[] = {
        engine::floatHandler(&PMAudioEngine::VolumeUpStep),
        engine::floatHandler(&PMAudioEngine::VolumeDownStep),
        engine::floatHandler(&PMAudioEngine::VolumeDownForStopStep),
        engine::floatHandler(&PMAudioEngine::VolumeDownForPauseStep),
    };
    for (engine::FloatHandler fade : fades)
        if (fade != step) UnscheduleFade(fade);
}

void PMAudioEngine::ScheduleFade(engine::FloatHandler step) {
    // Done before the backend check, so old fades are removed even when no new one can start.
    UnscheduleOtherFades(step);
    if (!audio_engine_) return;
    // At a display interval of 1/60 s a step comes every 0.1 s, so a full fade of eleven steps
    // takes about 1.1 s.
    float interval = static_cast<float>(engine::Director::shared().getAnimationInterval() * kFadeStepFrames);
    scheduler()->scheduleSelector(step, this, interval, false);
}

void PMAudioEngine::ScheduleVolumeUp() {
    engine::FloatHandler up = engine::floatHandler(&PMAudioEngine::VolumeUpStep);
    // With the switch off the volume is not raised, but any other fade is still cancelled.
    if (bgm_on_)
        ScheduleFade(up);
    else
        UnscheduleOtherFades(up);
}

void PMAudioEngine::ScheduleVolumeDown() {
    ScheduleFade(engine::floatHandler(&PMAudioEngine::VolumeDownStep));
}

void PMAudioEngine::ScheduleVolumeDownForStop() {
    ScheduleFade(engine::floatHandler(&PMAudioEngine::VolumeDownForStopStep));
}

void PMAudioEngine::ScheduleVolumeDownForPause() {
    ScheduleFade(engine::floatHandler(&PMAudioEngine::VolumeDownForPauseStep));
}

void PMAudioEngine::VolumeUpStep(float) {
    engine::FloatHandler self = engine::floatHandler(&PMAudioEngine::VolumeUpStep);
    if (!audio_engine_) {
        UnscheduleFade(self);
        return;
    }
    // The volume is read back from the backend at each step, so a fade carries on from where the
    // last one left off: one broken off at 0.4 on the way down climbs to 0.5 next.
    float volume = audio_engine_->getBackgroundMusicVolume();
    if (volume < 1 - kVolumeEpsilon) {
        audio_engine_->setBackgroundMusicVolume(engine::clampVolume(volume + kFadeStepVolume));
        return;
    }
    audio_engine_->setBackgroundMusicVolume(1);
    UnscheduleFade(self);
}

// From 0.3 the calls set 0.2, 0.1 and about 0, each returning false. The fourth finds the volume
// within the epsilon, sets exactly 0, unschedules the step and returns true, so the work at the
// end of a fade runs once.
bool PMAudioEngine::StepDown(engine::FloatHandler step) {
    if (!audio_engine_) {
        UnscheduleFade(step);
        return false;
    }
    float volume = audio_engine_->getBackgroundMusicVolume();
    if (volume > kVolumeEpsilon) {
        audio_engine_->setBackgroundMusicVolume(engine::clampVolume(volume - kFadeStepVolume));
        return false;
    }
    audio_engine_->setBackgroundMusicVolume(0);
    UnscheduleFade(step);
    return true;
}

void PMAudioEngine::VolumeDownStep(float) {
    StepDown(engine::floatHandler(&PMAudioEngine::VolumeDownStep));
}

void PMAudioEngine::VolumeDownForStopStep(float) {
    // True also means that there is a backend, so the calls below use it without another check.
    if (!StepDown(engine::floatHandler(&PMAudioEngine::VolumeDownForStopStep))) return;
    audio_engine_->stopBackgroundMusic();
    set_prev_bgm(cur_bgm());
    // Must be cleared before the next track is started; PlayBackgroundMusic would otherwise see a
    // current track and schedule another fade-out.
    set_cur_bgm(nullptr);
    PlayNextBackgroundMusic();
}

// The current name is not cleared here, so a paused track still counts as the current one in later
// play and stop calls.
void PMAudioEngine::VolumeDownForPauseStep(float) {
    if (!StepDown(engine::floatHandler(&PMAudioEngine::VolumeDownForPauseStep))) return;
    audio_engine_->pauseBackgroundMusic();
    PlayNextBackgroundMusic();
}

void PMAudioEngine::PlayNextBackgroundMusic() {
    const char* next = next_bgm();
    // Without a next track the fade-out simply ends in silence.
    if (!next || !*next) return;
    // PlayBackgroundMusic clears the next track; keep the name alive.
    std::string name = next;
    PlayBackgroundMusic(name.c_str(), true);
}
