#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/template/singleton_template.h"
#include "engine/base/Callback.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class AudioBackend;
}  // namespace engine

// The three player switches of the settings.
enum kPM_SOUND_SWITCH {
    kPM_SOUND_SWITCH_BGM,
    kPM_SOUND_SWITCH_EFFECT,
    kPM_SOUND_SWITCH_VIBRATE,
};

// What the sound service asks of the rest of the game. The data controller
// connects these to the player record, the current place and the Android
// bridge; each one left empty is treated as absent.
struct PMAudioEngineHooks {
    // The player record's switches; false when there is no record.
    std::function<bool(bool* bgm_on, bool* effect_on, bool* vibrate_on)> load_switches;
    // Writes one switch into the player record (with sync; the save file is
    // written at the next save).
    std::function<void(kPM_SOUND_SWITCH which, bool on)> save_switch;
    // The current place's base sound; empty without a place or a sound.
    std::function<std::string()> place_base_sound;
    // Vibrates the device.
    std::function<void()> vibrate;
};

// The process-wide sound service: every sound of the game goes through it,
// by name (effects are a name plus ".wav", music a name plus ".mp3"). Music
// changes fade the old track out and the new one in, 0.1 every 6 display
// frames on the director's scheduler, so fades go on across scene changes.
// Main thread only.
class PMAudioEngine : public engine::Ref {
public:
    // The first call makes the service and runs init().
    static PMAudioEngine* SharedObject() { return Singleton<PMAudioEngine>::InitInstance(); }
    // Process-wide, so they can be set before the service is first made;
    // after that LoadSetting() reads the switches again.
    static void SetHooks(PMAudioEngineHooks hooks);
    static const PMAudioEngineHooks& hooks();

    PMAudioEngine() = default;
    ~PMAudioEngine() override;
    // Takes the engine's audio backend and loads the switches; false (and
    // the failed-check report) without a backend, in which case every later
    // call does nothing.
    bool init();

    virtual engine::AudioBackend* audio_engine() const { return audio_engine_; }
    virtual void set_audio_engine(engine::AudioBackend* audio_engine) { audio_engine_ = audio_engine; }

    // Track names: null for none. The setters keep their own copy; null
    // clears it.
    const char* prev_bgm() const { return Text(prev_bgm_); }
    void set_prev_bgm(const char* name) { SetText(prev_bgm_, name); }
    const char* cur_bgm() const { return Text(cur_bgm_); }
    void set_cur_bgm(const char* name) { SetText(cur_bgm_, name); }
    const char* next_bgm() const { return Text(next_bgm_); }
    void set_next_bgm(const char* name) { SetText(next_bgm_, name); }

    // ---- switches, kept in the player record
    void LoadSetting();
    bool bgm_on() const { return bgm_on_; }
    // On fades the music in, off fades it to 0 (the track goes on playing).
    void set_bgm_on(bool on);
    bool effect_on() const { return effect_on_; }
    // Off also stops every playing effect.
    void set_effect_on(bool on);
    bool vibrate_on() const { return vibrate_on_; }
    void set_vibrate_on(bool on);

    // ---- effects
    // The effect's id; 0 when the effects switch is off or nothing plays.
    unsigned int PlayEffect(const char* name);
    unsigned int PlayEpisodeCard() { return PlayEffect("episode_card"); }
    unsigned int PlaySearching() { return PlayEffect("searching"); }
    unsigned int PlayPopupOpen() { return PlayEffect("popup_open"); }
    unsigned int PlayButtonClick1() { return PlayEffect("button_click1"); }
    unsigned int PlayButtonClick2() { return PlayEffect("button_click2"); }
    unsigned int PlayButtonClick3() { return PlayEffect("button_click3"); }
    unsigned int PlayPuzzleDescription() { return PlayEffect("puzzle_description"); }
    unsigned int PlayCorrectAnswer() { return PlayEffect("correct_answer"); }
    unsigned int PlayWrongAnswer() { return PlayEffect("wrong_answer"); }
    unsigned int PlayApearStar() { return PlayEffect("appear_star"); }
    unsigned int PlayDisappearStar() { return PlayEffect("disappear_star"); }
    unsigned int PlayKnock() { return PlayEffect("knock"); }
    unsigned int PlaySnap1() { return PlayEffect("snap1"); }
    unsigned int PlaySnap2() { return PlayEffect("snap2"); }
    unsigned int PlayDoorOpen() { return PlayEffect("door_open"); }
    unsigned int PlayDrawer() { return PlayEffect("drawer"); }
    unsigned int PlayDoorBell() { return PlayEffect("doorbell"); }
    unsigned int PlayRing() { return PlayEffect("ring"); }
    unsigned int PlayCellPhoneNoti() { return PlayEffect("cellphone_noti"); }
    unsigned int PlayNewCharacter() { return PlayEffect("new_character"); }
    unsigned int PlayBlock() { return PlayEffect("block"); }
    unsigned int PlayShowingObject() { return PlayEffect("showing_object"); }
    unsigned int PlayTouchObject() { return PlayEffect("touch_object"); }
    unsigned int PlayPutObject() { return PlayEffect("put_object"); }
    unsigned int PlayPushObject() { return PlayEffect("push_object"); }
    unsigned int PlayLiquid() { return PlayEffect("liquid"); }
    unsigned int PlayWalking() { return PlayEffect("walking"); }
    // "typing1" to "typing4", picked at random.
    unsigned int PlayTyping();
    unsigned int PlayFeeling(const char* name) { return PlayEffect(name); }
    void StopEffect(unsigned int id);
    float GetEffectsVolume() const;
    void SetEffectsVolume(float volume);
    // Each text element's name plus ".wav"; other elements are skipped.
    void PreloadEffects(engine::Array* names);

    // ---- music
    void PlayEpilogue() { PlayBackgroundMusic("epilogue", true); }
    void PlayTitleBGM() { PlayBackgroundMusic("title", true); }
    void PlayPuzzleBGM() { PlayBackgroundMusic("puzzle", true); }
    void PlayPrologueBgm() { PlayBackgroundMusic("tension", true); }
    void PlayIntroBgm() { PlayBackgroundMusic("intro", true); }
    // The current place's base sound; without one the music fades out.
    void PlayPlaceBaseSound();
    // With a current track, fades it out and then starts this one (the same
    // name starts again from the beginning); otherwise starts it at volume
    // 0 and fades it in.
    void PlayBackgroundMusic(const char* name, bool loop);
    // Fades the current track out, stops it and then starts next_name when
    // given; without a current track it starts next_name at once. The flag
    // is not read.
    void StopBackgroundMusic(const char* next_name, bool flag = false);
    // As StopBackgroundMusic, pausing the track instead of stopping it.
    void PauseBackgroundMusic(const char* next_name);
    void PlayPrevBackgroundMusic(bool loop);
    // At once, without a fade (the return to the foreground).
    void ResumeBackgroundMusic();
    bool IsBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const;
    void SetBackgroundMusicVolume(float volume);
    // Each text element's name plus ".mp3"; other elements are skipped.
    void PreloadBackgroundMusics(engine::Array* names);

    void Vibrate();

    // ---- fades: each one unschedules the other three first
    // Only while the music switch is on.
    void ScheduleVolumeUp();
    void ScheduleVolumeDown();
    void ScheduleVolumeDownForStop();
    void ScheduleVolumeDownForPause();

private:
    static const char* Text(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }
    static void SetText(std::optional<std::string>& text, const char* value);

    void ScheduleFade(engine::FloatHandler step);
    void UnscheduleOtherFades(engine::FloatHandler step);
    void UnscheduleFade(engine::FloatHandler step);
    bool IsFadeScheduled(engine::FloatHandler step) const;
    // One step down; true once the volume has reached 0 (the step is then
    // unscheduled).
    bool StepDown(engine::FloatHandler step);
    void VolumeUpStep(float dt);
    void VolumeDownStep(float dt);
    void VolumeDownForStopStep(float dt);
    void VolumeDownForPauseStep(float dt);
    // Starts the next track, if one is set, after a fade-out.
    void PlayNextBackgroundMusic();
    void SaveSwitch(kPM_SOUND_SWITCH which, bool on);

    engine::AudioBackend* audio_engine_ = nullptr;
    std::optional<std::string> prev_bgm_;
    std::optional<std::string> cur_bgm_;
    std::optional<std::string> next_bgm_;
    bool bgm_on_ = false;
    bool effect_on_ = false;
    bool vibrate_on_ = false;
};
