/*
 * Runs the game's sound service against a recording audio backend and checks the commands it
 * gives. Time moves when a test asks for it: Frame() passes a made-up clock to the director, whose
 * frames drive the volume fades. A typical test notes a position in the backend's log with Mark(),
 * calls the service, lets frames pass and then compares the commands and volumes logged since. The
 * service is created at the first Sound() call and takes the backend and the player's switches
 * then, so a test that needs other starting switches changes record_ before that call.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "utils/pm_audio_engine.h"
#include "utils/random_util.h"
#include "support/TempDir.h"

using engine::RecordingAudioBackend;
using Op = RecordingAudioBackend::Op;

namespace {

constexpr double kFrame = 1.0 / 60;
// Frames between two fade steps: 6/60 s is a tenth of a second. A fade-out and a fade-in of 11
// steps each need 22 * 6 = 132 frames, and FinishFades runs 180.
constexpr int kFadeFrames = 6;

// A fake player record behind the service's hooks.
struct PlayerRecord {
    // When false, load_switches returns false and leaves its three outputs untouched.
    bool present = true;
    bool bgm_on = true;
    bool effect_on = true;
    bool vibrate_on = false;
    std::vector<std::pair<kPM_SOUND_SWITCH, bool>> saves;
    // An empty name stands for a place without a base sound.
    std::string place_sound;
    int vibrations = 0;
};

// The service over a recording backend, with every sound of the game as a
// file in a content folder, driven by director frames of 1/60 s.
class PMAudioEngineTest : public ::testing::Test {
protected:
    // The files, the search path, the backend and the hooks have to be in place before anything
    // calls Sound(), because init takes the backend and the switches from them. The director is
    // reset first so that the clock starts afresh for each test.
    void SetUp() override {
        engine::Director::shared().reset();
        for (const char* name : {"title", "puzzle", "intro", "tension", "epilogue", "rain"})
            std::ofstream(dir_ + "/" + name + ".mp3") << "mp3";
        for (const char* name :
             {"button_click1", "popup_open", "typing1", "typing2", "typing3", "typing4", "knock"})
            std::ofstream(dir_ + "/" + name + ".wav") << "wav";
        savedPaths_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({dir_});

        auto backend = std::make_unique<RecordingAudioBackend>();
        // audio_ is a plain view of the backend: after the move the shared slot owns it, and the
        // backend it replaces waits in savedBackend_ for TearDown.
        audio_ = backend.get();
        savedBackend_ = engine::setSharedAudioBackend(std::move(backend));
        PMAudioEngine::SetHooks(RecordHooks(&record_));
        Frame();  // the director's first frame only starts its clock
    }
    // The service goes first, while the backend it has to end is still there. The hooks are
    // cleared because they point at record_, which dies with the fixture. Putting savedBackend_
    // back returns the recording backend, which is destroyed on the spot, so audio_ must not be
    // used from there on.
    void TearDown() override {
        Singleton<PMAudioEngine>::Purge();
        PMAudioEngine::SetHooks(PMAudioEngineHooks());
        engine::setSharedAudioBackend(std::move(savedBackend_));
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
        engine::Director::shared().reset();
        RandomUtil::SetSourceForTesting(nullptr);
    }

    // The hooks keep the pointer, not a copy, so a value set later, such as place_sound in the
    // middle of a test, is seen at the next call. The record must outlive them.
    static PMAudioEngineHooks RecordHooks(PlayerRecord* r) {
        PMAudioEngineHooks hooks;
        hooks.load_switches = [r](bool* bgm, bool* effect, bool* vibrate) {
            if (!r->present) return false;
            *bgm = r->bgm_on;
            *effect = r->effect_on;
            *vibrate = r->vibrate_on;
            return true;
        };
        hooks.save_switch = [r](kPM_SOUND_SWITCH which, bool on) { r->saves.emplace_back(which, on); };
        hooks.place_base_sound = [r] { return r->place_sound; };
        hooks.vibrate = [r] { ++r->vibrations; };
        return hooks;
    }

    PMAudioEngine* Sound() { return PMAudioEngine::SharedObject(); }

    // mainLoop gets the absolute time, not the length of the frame: 0, then 1/60, then 2/60 s.
    // now_ moves on afterwards, so the frame run in SetUp is the one at 0.
    void Frame() {
        engine::Director::shared().mainLoop(now_);
        now_ += kFrame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Enough frames for a fade-out and the next track's fade-in (11 steps
    // each), with room to spare.
    void FinishFades() { Frames(kFadeFrames * 30); }

    // A mark is the length of the log when it was taken, and so the index of the first entry made
    // after it; 0 takes in the whole log.
    std::vector<float> VolumesSince(std::size_t mark) const {
        std::vector<float> out;
        for (std::size_t i = mark; i < audio_->calls().size(); ++i)
            if (audio_->calls()[i].op == Op::SetMusicVolume) out.push_back(audio_->calls()[i].volume);
        return out;
    }
    // The recorded commands since mark, by name, volumes left out.
    std::vector<std::string> CommandsSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < audio_->calls().size(); ++i) {
            const auto& c = audio_->calls()[i];
            // Fade steps are left out so that the order of play, stop and pause can be compared on
            // its own.
            if (c.op == Op::SetMusicVolume) continue;
            out.push_back(std::string(engine::toString(c.op)) + (c.file.empty() ? "" : " " + c.file));
        }
        return out;
    }
    std::size_t Mark() const { return audio_->calls().size(); }
    float Volume() const { return audio_->getBackgroundMusicVolume(); }
    // A track at full volume, its fade-in done.
    void PlayingAtFullVolume(const char* name) {
        Sound()->PlayBackgroundMusic(name, true);
        FinishFades();
        // A failed ASSERT leaves this helper only, and the calling test goes on. The compare can
        // be exact because a fade-in closes with a step that sets 1.
        ASSERT_EQ(Volume(), 1);
    }

    // Must stay declared before dir_, which is initialised from it.
    testing_support::TempDir temp_{"pm_audio_engine_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> savedPaths_;
    std::unique_ptr<engine::AudioBackend> savedBackend_;
    RecordingAudioBackend* audio_ = nullptr;
    PlayerRecord record_;
    double now_ = 0;
};

// Counts in whole tenths with both ends included, so no rounding error adds up: Tenths(3, 0) gives
// 0.3, 0.2, 0.1 and 0, and Tenths(0, 10) gives eleven values.
std::vector<float> Tenths(int from, int to) {
    std::vector<float> out;
    int step = from < to ? 1 : -1;
    for (int i = from; i != to + step; i += step) out.push_back(i / 10.0f);
    return out;
}

// The sizes are compared first, which also keeps the loop inside both vectors. The tolerance
// leaves room for float rounding in the steps.
void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "step " << i;
}

}  // namespace

TEST_F(PMAudioEngineTest, NewTrackStartsSilentAndFadesInATenthEverySixFrames) {
    // Creates the service first, so that whatever its init logs lies before the mark.
    Sound();
    std::size_t mark = Mark();
    Sound()->PlayTitleBGM();
    ASSERT_EQ(CommandsSince(mark), (std::vector<std::string>{"playBackgroundMusic title.mp3"}));
    EXPECT_TRUE(audio_->isMusicLooping());
    EXPECT_EQ(Volume(), 0);

    // The log length is compared around each single frame, which gives the number of the frame in
    // which a step fell. Later the gaps are checked, not the frame of the first step.
    std::vector<unsigned long> stepFrames;
    for (int frame = 1; frame <= 100; ++frame) {
        std::size_t before = Mark();
        Frame();
        if (Mark() != before) stepFrames.push_back(frame);
    }
    // 0 at the start, ten steps up, then the final step that holds 1.
    std::vector<float> expected = Tenths(0, 10);
    expected.push_back(1);
    ExpectVolumes(VolumesSince(mark), expected);
    // Twelve volumes but eleven step frames: the first 0 is set by PlayTitleBGM itself, before any
    // frame runs.
    ASSERT_EQ(stepFrames.size(), 11u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
        EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], static_cast<unsigned long>(kFadeFrames)) << "step " << i;
}

TEST_F(PMAudioEngineTest, InitTakesTheEngineBackendAndRestoresTheSwitchesFromThePlayerRecord) {
    record_.bgm_on = false;
    record_.effect_on = true;
    record_.vibrate_on = true;
    testing_support::PlatformCapture capture;
    PMAudioEngine* sound = Sound();
    EXPECT_EQ(sound->audio_engine(), audio_);
    EXPECT_FALSE(sound->bgm_on());
    EXPECT_TRUE(sound->effect_on());
    EXPECT_TRUE(sound->vibrate_on());
    // Written back in this order, each with sync.
    using Save = std::pair<kPM_SOUND_SWITCH, bool>;
    EXPECT_EQ(record_.saves, (std::vector<Save>{{kPM_SOUND_SWITCH_BGM, false},
                                                {kPM_SOUND_SWITCH_EFFECT, true},
                                                {kPM_SOUND_SWITCH_VIBRATE, true}}));
    EXPECT_TRUE(capture.assertTexts().empty());
    EXPECT_EQ(PMAudioEngine::SharedObject(), sound);
}

TEST_F(PMAudioEngineTest, WithoutAPlayerRecordTheSwitchesStayOff) {
    record_.present = false;
    testing_support::PlatformCapture capture;
    EXPECT_FALSE(Sound()->bgm_on());
    EXPECT_FALSE(Sound()->effect_on());
    EXPECT_FALSE(Sound()->vibrate_on());
    // Off is a default here and not the player's choice, so it must not be written back.
    EXPECT_TRUE(record_.saves.empty());
    EXPECT_TRUE(capture.logged("no player record"));
}

TEST_F(PMAudioEngineTest, WithoutABackendInitReportsAndEveryCallDoesNothing) {
    // ours keeps the recording backend alive while the shared slot is empty, so audio_ can still
    // be read below and the backend put back for TearDown.
    std::unique_ptr<engine::AudioBackend> ours = engine::setSharedAudioBackend(nullptr);
    testing_support::PlatformCapture capture;
    PMAudioEngine* sound = Sound();
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(capture.assertTexts().size(), 1u);
    // rfind from position 0 can match at the very beginning only, so this is a starts-with check
    // that leaves the line number in the message open.
    EXPECT_EQ(capture.assertTexts()[0].rfind("utils/pm_audio_engine function:init line:", 0), 0u)
        << capture.assertTexts()[0];
    // The switches are still those of the player record.
    EXPECT_TRUE(sound->bgm_on());

    EXPECT_EQ(sound->PlayButtonClick1(), 0u);
    sound->PlayTitleBGM();
    sound->PlayPuzzleBGM();
    FinishFades();
    sound->set_bgm_on(false);
    sound->set_effect_on(false);
    sound->SetBackgroundMusicVolume(0.5f);
    sound->ResumeBackgroundMusic();
    EXPECT_FALSE(sound->IsBackgroundMusicPlaying());
    EXPECT_EQ(sound->getBackgroundMusicVolume(), 0);
    // The service is destroyed while there is still no backend, so its shutdown is put to the same
    // check as the calls above.
    Singleton<PMAudioEngine>::Purge();
    EXPECT_TRUE(audio_->calls().empty());
    engine::setSharedAudioBackend(std::move(ours));
}

TEST_F(PMAudioEngineTest, MusicSwitchOffStartsNewTracksSilentAndOnFadesThemIn) {
    record_.bgm_on = false;
    // With the switch off the track is still started, just at volume 0, so that turning the switch
    // on later takes a fade and no new start.
    Sound()->PlayIntroBgm();
    FinishFades();
    EXPECT_TRUE(Sound()->IsBackgroundMusicPlaying());
    EXPECT_EQ(Volume(), 0);

    std::size_t mark = Mark();
    Sound()->set_bgm_on(true);
    // Six steps of 0.1 from 0. The one frame on top makes sure the sixth step has fired, and the
    // seventh is still out of reach.
    Frames(kFadeFrames * 6 + 1);
    EXPECT_NEAR(Volume(), 0.6f, 1e-4);
    FinishFades();
    EXPECT_EQ(Volume(), 1);
    std::vector<float> expected = Tenths(1, 10);
    expected.push_back(1);
    ExpectVolumes(VolumesSince(mark), expected);
    EXPECT_EQ(record_.saves.back(), std::make_pair(kPM_SOUND_SWITCH_BGM, true));
}

TEST_F(PMAudioEngineTest, MusicSwitchOffFadesToZeroWithoutStoppingAndOnFadesBackIn) {
    PlayingAtFullVolume("title");
    std::size_t mark = Mark();
    Sound()->set_bgm_on(false);
    FinishFades();
    EXPECT_EQ(Volume(), 0);
    EXPECT_TRUE(Sound()->IsBackgroundMusicPlaying());
    EXPECT_STREQ(Sound()->cur_bgm(), "title");
    // Ten steps from 0.9 down to 0 and a closing step that sets 0 again: eleven, as in a fade-in.
    std::vector<float> expected = Tenths(9, 0);
    expected.push_back(0);
    ExpectVolumes(VolumesSince(mark), expected);
    EXPECT_TRUE(CommandsSince(mark).empty());

    // Back on halfway through: from where it is, not from 0.
    Sound()->set_bgm_on(true);
    // Three steps up from 0 give 0.3, one step down gives 0.2, and the last turn goes up to 1.
    // Each turn of the switch has to replace the running fade; two at once would pull the volume
    // both ways.
    Frames(kFadeFrames * 3 + 1);
    EXPECT_NEAR(Volume(), 0.3f, 1e-4);
    Sound()->set_bgm_on(false);
    Frames(kFadeFrames + 1);
    EXPECT_NEAR(Volume(), 0.2f, 1e-4);
    Sound()->set_bgm_on(true);
    FinishFades();
    EXPECT_EQ(Volume(), 1);
    EXPECT_EQ(audio_->callsOf(Op::PlayMusic).size(), 1u);
}

TEST_F(PMAudioEngineTest, ChangingTrackFadesTheOldOneOutFromItsVolumeBeforeTheNextStarts) {
    Sound()->PlayTitleBGM();
    Frames(kFadeFrames * 4 + 1);  // four steps in: 0.4
    ASSERT_NEAR(Volume(), 0.4f, 1e-4);

    std::size_t mark = Mark();
    Sound()->PlayPuzzleBGM();
    // The change is only noted at first: the old track stays current until its fade-out is over,
    // and the new one waits as next.
    EXPECT_STREQ(Sound()->cur_bgm(), "title");
    EXPECT_STREQ(Sound()->next_bgm(), "puzzle");
    FinishFades();
    EXPECT_EQ(CommandsSince(mark),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic puzzle.mp3"}));
    // Down from 0.4, the final step at 0, then the new track from 0 up.
    std::vector<float> expected = Tenths(3, 0);
    expected.push_back(0);
    expected.push_back(0);
    for (float v : Tenths(1, 10)) expected.push_back(v);
    expected.push_back(1);
    // Seventeen values in all: four from 0.3 to 0, the closing 0, the 0 set when puzzle starts,
    // ten steps up and the closing 1.
    ExpectVolumes(VolumesSince(mark), expected);
    EXPECT_STREQ(Sound()->cur_bgm(), "puzzle");
    EXPECT_EQ(Sound()->next_bgm(), nullptr);
    EXPECT_TRUE(Sound()->IsBackgroundMusicPlaying());
}

TEST_F(PMAudioEngineTest, TrackStatesSilentPlayingChangingAndStopped) {
    PMAudioEngine* sound = Sound();
    // Silent.
    EXPECT_EQ(sound->cur_bgm(), nullptr);
    // Playing.
    sound->PlayTitleBGM();
    EXPECT_STREQ(sound->cur_bgm(), "title");
    EXPECT_EQ(sound->next_bgm(), nullptr);
    FinishFades();
    // Changing: the current one fades towards the next.
    sound->PlayPrologueBgm();
    EXPECT_STREQ(sound->cur_bgm(), "title");
    EXPECT_STREQ(sound->next_bgm(), "tension");
    EXPECT_EQ(sound->prev_bgm(), nullptr);
    // A further change while fading only replaces the next track.
    Frames(kFadeFrames * 3 + 1);
    sound->PlayEpilogue();
    EXPECT_STREQ(sound->next_bgm(), "epilogue");
    FinishFades();
    EXPECT_STREQ(sound->cur_bgm(), "epilogue");
    EXPECT_EQ(audio_->currentMusic(), "epilogue.mp3");
    // The two starts are title and epilogue: tension was replaced while it waited and never
    // reached the backend.
    EXPECT_EQ(audio_->callsOf(Op::PlayMusic).size(), 2u);
    // Stopped: back to silent, the stopped track remembered.
    sound->StopBackgroundMusic(nullptr, false);
    FinishFades();
    EXPECT_EQ(sound->cur_bgm(), nullptr);
    EXPECT_STREQ(sound->prev_bgm(), "epilogue");
    EXPECT_FALSE(sound->IsBackgroundMusicPlaying());
    EXPECT_EQ(audio_->currentMusic(), "");
    sound->PlayPrevBackgroundMusic(true);
    // With no current track there is no fade to wait for, so the start happens within the call.
    EXPECT_STREQ(sound->cur_bgm(), "epilogue");
    EXPECT_EQ(audio_->currentMusic(), "epilogue.mp3");
}

TEST_F(PMAudioEngineTest, TheSameTrackAgainFadesOutAndRestartsFromTheBeginning) {
    PlayingAtFullVolume("title");
    std::size_t mark = Mark();
    Sound()->PlayTitleBGM();
    FinishFades();
    EXPECT_EQ(CommandsSince(mark),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic title.mp3"}));
    EXPECT_EQ(Volume(), 1);
}

TEST_F(PMAudioEngineTest, StopWithoutACurrentTrackStartsTheNextOneAtOnce) {
    std::size_t mark = Mark();
    // The argument names the track that follows the stop. Nothing is playing, so there is nothing
    // to fade and rain starts before any frame has run.
    Sound()->StopBackgroundMusic("rain");
    EXPECT_EQ(CommandsSince(mark), (std::vector<std::string>{"playBackgroundMusic rain.mp3"}));
    Sound()->StopBackgroundMusic(nullptr);
    FinishFades();
    mark = Mark();
    // With neither a current nor a next track, not even a stop command may go out.
    Sound()->StopBackgroundMusic(nullptr);
    FinishFades();
    EXPECT_TRUE(CommandsSince(mark).empty());
}

TEST_F(PMAudioEngineTest, PlaceBaseSoundFollowsTheStoppedMusicOrTheMusicFadesOut) {
    struct Case {
        const char* place_sound;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"rain", {"stopBackgroundMusic", "playBackgroundMusic rain.mp3"}},
        {"", {"stopBackgroundMusic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place_sound);
        PlayingAtFullVolume("tension");
        record_.place_sound = c.place_sound;
        std::size_t mark = Mark();
        // The story's stop-music action: stop, then the place's base sound.
        Sound()->StopBackgroundMusic(nullptr, false);
        Sound()->PlayPlaceBaseSound();
        // Five steps have passed and the volume is about 0.5, so neither the stop nor the base
        // sound may have been sent yet.
        Frames(kFadeFrames * 5 + 1);
        EXPECT_TRUE(CommandsSince(mark).empty()) << "the old track fades first";
        FinishFades();
        EXPECT_EQ(CommandsSince(mark), c.commands);
        bool base = *c.place_sound != '\0';
        EXPECT_EQ(Sound()->IsBackgroundMusicPlaying(), base);
        EXPECT_EQ(Volume(), base ? 1.0f : 0.0f);
        Sound()->StopBackgroundMusic(nullptr);
        FinishFades();
    }
}

// A switch turned while one track fades out towards the next must neither
// leave the old track playing nor the next one unstarted.
TEST_F(PMAudioEngineTest, MusicSwitchTurnedDuringATrackChangeStillChangesTheTrack) {
    struct Case {
        bool on_before;
        bool on_during;
        float final_volume;
    };
    const Case cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on_before << " -> " << c.on_during);
        // No track is current at this point, so this only sets how title will play: at full volume
        // in the first and third round, at 0 in the second, where the fade-out then has no volume
        // left to take away.
        Sound()->set_bgm_on(c.on_before);
        Sound()->PlayTitleBGM();
        FinishFades();
        std::size_t mark = Mark();
        Sound()->PlayPuzzleBGM();
        // Two steps into the fade-out, so the switch is turned while title is still current and
        // puzzle is waiting.
        Frames(kFadeFrames * 2 + 1);
        Sound()->set_bgm_on(c.on_during);
        FinishFades();
        // A switch fade that simply took the place of the track fade would lose both commands.
        EXPECT_EQ(CommandsSince(mark),
                  (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic puzzle.mp3"}));
        EXPECT_STREQ(Sound()->cur_bgm(), "puzzle");
        EXPECT_EQ(audio_->currentMusic(), "puzzle.mp3");
        EXPECT_EQ(Volume(), c.final_volume);
        Sound()->StopBackgroundMusic(nullptr);
        FinishFades();
    }
}

TEST_F(PMAudioEngineTest, MusicSwitchTurnedDuringAPauseFadeStillPausesAndStartsTheNext) {
    PlayingAtFullVolume("title");
    std::size_t mark = Mark();
    Sound()->PauseBackgroundMusic("puzzle");
    Frames(kFadeFrames * 2 + 1);
    Sound()->set_bgm_on(false);
    FinishFades();
    // The pause is sent once the fade is over. The paused title is then stopped to make room for
    // puzzle, which starts at 0 and stays there because the switch is off.
    EXPECT_EQ(CommandsSince(mark), (std::vector<std::string>{"pauseBackgroundMusic", "stopBackgroundMusic",
                                                             "playBackgroundMusic puzzle.mp3"}));
    EXPECT_EQ(Volume(), 0);
}

TEST_F(PMAudioEngineTest, PauseFadesOutAndResumeComesBackAtOnce) {
    PlayingAtFullVolume("title");
    std::size_t mark = Mark();
    Sound()->PauseBackgroundMusic(nullptr);
    EXPECT_TRUE(Sound()->IsBackgroundMusicPlaying());
    FinishFades();
    EXPECT_EQ(CommandsSince(mark), (std::vector<std::string>{"pauseBackgroundMusic"}));
    EXPECT_FALSE(Sound()->IsBackgroundMusicPlaying());
    EXPECT_STREQ(Sound()->cur_bgm(), "title");

    // The application's background and foreground steps.
    Sound()->set_bgm_on(true);
    FinishFades();
    // Goes straight to the backend, past the service and its fades. The resume below must then be
    // one command without a volume step.
    Sound()->audio_engine()->pauseBackgroundMusic();
    EXPECT_FALSE(Sound()->IsBackgroundMusicPlaying());
    mark = Mark();
    Sound()->ResumeBackgroundMusic();
    EXPECT_TRUE(Sound()->IsBackgroundMusicPlaying());
    EXPECT_EQ(CommandsSince(mark), (std::vector<std::string>{"resumeBackgroundMusic"}));
    EXPECT_TRUE(VolumesSince(mark).empty());
}

TEST_F(PMAudioEngineTest, NamedEffectsPlayTheirFileOnceAndReturnItsId) {
    using Play = unsigned int (PMAudioEngine::*)();
    struct Case {
        Play play;
        const char* file;
    };
    const Case cases[] = {
        {&PMAudioEngine::PlayEpisodeCard, "episode_card.wav"},
        {&PMAudioEngine::PlaySearching, "searching.wav"},
        {&PMAudioEngine::PlayPopupOpen, "popup_open.wav"},
        {&PMAudioEngine::PlayButtonClick1, "button_click1.wav"},
        {&PMAudioEngine::PlayButtonClick2, "button_click2.wav"},
        {&PMAudioEngine::PlayButtonClick3, "button_click3.wav"},
        {&PMAudioEngine::PlayPuzzleDescription, "puzzle_description.wav"},
        {&PMAudioEngine::PlayCorrectAnswer, "correct_answer.wav"},
        {&PMAudioEngine::PlayWrongAnswer, "wrong_answer.wav"},
        {&PMAudioEngine::PlayApearStar, "appear_star.wav"},
        {&PMAudioEngine::PlayDisappearStar, "disappear_star.wav"},
        {&PMAudioEngine::PlayKnock, "knock.wav"},
        {&PMAudioEngine::PlaySnap1, "snap1.wav"},
        {&PMAudioEngine::PlaySnap2, "snap2.wav"},
        {&PMAudioEngine::PlayDoorOpen, "door_open.wav"},
        {&PMAudioEngine::PlayDrawer, "drawer.wav"},
        {&PMAudioEngine::PlayDoorBell, "doorbell.wav"},
        {&PMAudioEngine::PlayRing, "ring.wav"},
        {&PMAudioEngine::PlayCellPhoneNoti, "cellphone_noti.wav"},
        {&PMAudioEngine::PlayNewCharacter, "new_character.wav"},
        {&PMAudioEngine::PlayBlock, "block.wav"},
        {&PMAudioEngine::PlayShowingObject, "showing_object.wav"},
        {&PMAudioEngine::PlayTouchObject, "touch_object.wav"},
        {&PMAudioEngine::PlayPutObject, "put_object.wav"},
        {&PMAudioEngine::PlayPushObject, "push_object.wav"},
        {&PMAudioEngine::PlayLiquid, "liquid.wav"},
        {&PMAudioEngine::PlayWalking, "walking.wav"},
    };
    for (const Case& c : cases) {
        // SetUp lays down a few of the effects only. The file is made here because a name without
        // a file plays nothing and returns 0.
        std::ofstream(dir_ + "/" + c.file) << "wav";
        unsigned int id = (Sound()->*c.play)();
        const auto& call = audio_->calls().back();
        EXPECT_EQ(call.op, Op::PlayEffect) << c.file;
        EXPECT_EQ(call.file, c.file);
        EXPECT_FALSE(call.loop) << c.file;
        EXPECT_NE(id, 0u) << c.file;
        // The id handed out is the backend's own, the one StopEffect takes.
        EXPECT_EQ(call.id, id) << c.file;
    }
    Sound()->PlayFeeling("knock");
    EXPECT_EQ(audio_->calls().back().file, "knock.wav");
}

TEST_F(PMAudioEngineTest, MusicOperationsPlayTheirTrackLooping) {
    using Play = void (PMAudioEngine::*)();
    struct Case {
        Play play;
        const char* file;
    };
    const Case cases[] = {
        {&PMAudioEngine::PlayEpilogue, "epilogue.mp3"}, {&PMAudioEngine::PlayTitleBGM, "title.mp3"},
        {&PMAudioEngine::PlayPuzzleBGM, "puzzle.mp3"},  {&PMAudioEngine::PlayPrologueBgm, "tension.mp3"},
        {&PMAudioEngine::PlayIntroBgm, "intro.mp3"},
    };
    for (const Case& c : cases) {
        (Sound()->*c.play)();
        // From the second round on an old track has to fade out first, so the new one is current
        // in the backend only after both fades.
        FinishFades();
        EXPECT_EQ(audio_->currentMusic(), c.file);
        EXPECT_TRUE(audio_->isMusicLooping()) << c.file;
    }
}

TEST_F(PMAudioEngineTest, EffectsSwitchOffStopsEveryEffectAndSilencesTheNext) {
    unsigned int a = Sound()->PlayButtonClick1();
    unsigned int b = Sound()->PlayPopupOpen();
    ASSERT_EQ(audio_->playingEffects(), (std::vector<unsigned int>{a, b}));
    Sound()->set_effect_on(false);
    EXPECT_TRUE(audio_->playingEffects().empty());
    EXPECT_EQ(record_.saves.back(), std::make_pair(kPM_SOUND_SWITCH_EFFECT, false));
    std::size_t mark = Mark();
    // An id of 0 means nothing was played; the unchanged mark shows that the backend was not even
    // asked.
    EXPECT_EQ(Sound()->PlayButtonClick1(), 0u);
    EXPECT_EQ(Sound()->PlayTyping(), 0u);
    EXPECT_EQ(Mark(), mark);
    Sound()->set_effect_on(true);
    EXPECT_NE(Sound()->PlayButtonClick1(), 0u);
}

TEST_F(PMAudioEngineTest, StopEffectStopsOnlyThatOne) {
    unsigned int a = Sound()->PlayButtonClick1();
    unsigned int b = Sound()->PlayPopupOpen();
    Sound()->StopEffect(a);
    EXPECT_EQ(audio_->playingEffects(), (std::vector<unsigned int>{b}));
}

TEST_F(PMAudioEngineTest, TypingPlaysOneOfFourByTheLowBitsOfARandomNumber) {
    // The file number is the lowest two bits plus one: 4 is binary 100, so 00 gives typing1; 7
    // ends in 11 and gives typing4; 0x80000001 ends in 01 and gives typing2. The last two values
    // show that the high bits do not matter.
    std::vector<uint32_t> values = {0, 1, 2, 3, 4, 7, 0xFFFFFFFFu, 0x80000001u};
    std::size_t next = 0;
    // The lambda refers to locals of this test, which is why TearDown takes the source out again.
    RandomUtil::SetSourceForTesting([&] { return values[next++ % values.size()]; });
    std::vector<std::string> files;
    for (std::size_t i = 0; i < values.size(); ++i) {
        Sound()->PlayTyping();
        files.push_back(audio_->calls().back().file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"typing1.wav", "typing2.wav", "typing3.wav", "typing4.wav",
                                               "typing1.wav", "typing4.wav", "typing4.wav", "typing2.wav"}));
}

TEST_F(PMAudioEngineTest, TypingPicksEachOfTheFourAboutEquallyOften) {
    std::vector<int> counts(5, 0);
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Sound()->PlayTyping();
        const std::string& file = audio_->calls().back().file;
        // Checked before file[6] is read: the letters of "typing" fill positions 0 to 5, so the
        // digit stands at 6.
        ASSERT_EQ(file.size(), std::string("typingN.wav").size()) << file;
        int n = file[6] - '0';
        ASSERT_GE(n, 1) << file;
        ASSERT_LE(n, 4) << file;
        ++counts[n];
    }
    // About 1000 each; six standard deviations either side.
    for (int n = 1; n <= 4; ++n) {
        // The deviation of 4000 draws at one in four is sqrt(4000 * 1/4 * 3/4), about 27.4. Six of
        // them make about 164, just inside the 170 allowed here.
        EXPECT_GT(counts[n], 830) << n;
        EXPECT_LT(counts[n], 1170) << n;
    }
}

TEST_F(PMAudioEngineTest, MissingSoundFilesAreSilentAndLogged) {
    testing_support::PlatformCapture capture;
    // A name without a file, a null name and an empty one all return 0. The log is expected to
    // show the name with its ending added.
    EXPECT_EQ(Sound()->PlayEffect("no_such_effect"), 0u);
    EXPECT_EQ(Sound()->PlayEffect(nullptr), 0u);
    EXPECT_EQ(Sound()->PlayEffect(""), 0u);
    Sound()->PlayBackgroundMusic("no_such_track", true);
    FinishFades();
    EXPECT_FALSE(Sound()->IsBackgroundMusicPlaying());
    EXPECT_TRUE(capture.logged("no_such_effect.wav"));
    EXPECT_TRUE(capture.logged("no_such_track.mp3"));
    EXPECT_TRUE(capture.boxes().empty());
    // The missing track still counts as current: the next one follows it.
    Sound()->PlayTitleBGM();
    FinishFades();
    EXPECT_EQ(audio_->currentMusic(), "title.mp3");
    EXPECT_EQ(Volume(), 1);
}

TEST_F(PMAudioEngineTest, VolumesAreClampedAndFadesNeverPassTheEnds) {
    struct Case {
        float asked;
        float kept;
    };
    const Case cases[] = {{-2, 0}, {0.25f, 0.25f}, {3, 1}};
    for (const Case& c : cases) {
        Sound()->SetBackgroundMusicVolume(c.asked);
        Sound()->SetEffectsVolume(c.asked);
        EXPECT_EQ(Sound()->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(Sound()->GetEffectsVolume(), c.kept) << c.asked;
    }
    PlayingAtFullVolume("title");
    Sound()->set_bgm_on(false);
    Frames(kFadeFrames * 2 + 1);
    // Two steps down have left 0.8. Since 0.95 lies between two tenths, a full step up from it
    // would reach 1.05 and has to be held at 1.
    Sound()->SetBackgroundMusicVolume(0.95f);
    Sound()->set_bgm_on(true);
    FinishFades();
    for (float v : VolumesSince(0)) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    EXPECT_EQ(Volume(), 1);
}

TEST_F(PMAudioEngineTest, PreloadsTheTextNamesOfAnArray) {
    testing_support::PlatformCapture capture;
    engine::Array* names = engine::Array::create();
    // The number and the empty text have to be skipped without losing the name that comes after
    // them.
    names->addObject(engine::String::create("button_click1"));
    names->addObject(engine::Integer::create(3));
    names->addObject(engine::String::create(""));
    names->addObject(engine::String::create("popup_open"));
    Sound()->PreloadEffects(names);
    Sound()->PreloadBackgroundMusics(names);
    Sound()->PreloadEffects(nullptr);
    Sound()->PreloadEffects(engine::Array::create());
    std::vector<std::string> effects;
    for (const auto& c : audio_->callsOf(Op::PreloadEffect)) effects.push_back(c.file);
    std::vector<std::string> music;
    for (const auto& c : audio_->callsOf(Op::PreloadMusic)) music.push_back(c.file);
    EXPECT_EQ(effects, (std::vector<std::string>{"button_click1.wav", "popup_open.wav"}));
    // The folder has no mp3 of these names: what counts is the name passed on, with the ending
    // chosen by the method called.
    EXPECT_EQ(music, (std::vector<std::string>{"button_click1.mp3", "popup_open.mp3"}));
    // Releases what create() left in the pool, names included, so the array must not be used after
    // this.
    engine::AutoreleasePool::drainMain();
}

TEST_F(PMAudioEngineTest, VibratesOnlyWithTheSwitchOn) {
    Sound()->Vibrate();
    EXPECT_EQ(record_.vibrations, 0);
    Sound()->set_vibrate_on(true);
    EXPECT_EQ(record_.saves.back(), std::make_pair(kPM_SOUND_SWITCH_VIBRATE, true));
    Sound()->Vibrate();
    EXPECT_EQ(record_.vibrations, 1);
}

TEST_F(PMAudioEngineTest, TrackNamesAreOwnedCopies) {
    std::string name = "title";
    Sound()->set_cur_bgm(name.c_str());
    // Changes the caller's own buffer; had the service kept that pointer, cur_bgm would now read
    // "Xitle".
    name[0] = 'X';
    EXPECT_STREQ(Sound()->cur_bgm(), "title");
    const char* kept = Sound()->cur_bgm();
    Sound()->set_cur_bgm("title");
    // Compares the pointers, not the texts: setting the same name again must keep the copy, so
    // that a pointer taken earlier stays good.
    EXPECT_EQ(Sound()->cur_bgm(), kept);
    Sound()->set_cur_bgm(nullptr);
    EXPECT_EQ(Sound()->cur_bgm(), nullptr);
}

TEST_F(PMAudioEngineTest, DestroyingTheServiceStopsItsFadesAndEndsTheAudio) {
    Sound()->PlayTitleBGM();
    Frames(kFadeFrames + 1);
    Singleton<PMAudioEngine>::Purge();
    std::size_t mark = Mark();
    // One entry back from the mark is the last one logged, so "end" has to be the final command of
    // the shutdown.
    EXPECT_EQ(CommandsSince(mark - 1), (std::vector<std::string>{"end"}));
    // The shared slot owns the backend until TearDown, so audio_ can still be read. A fade left
    // running after the purge would show up as new entries.
    FinishFades();
    EXPECT_EQ(Mark(), mark);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}
