/*
 * Drives RecordingAudioBackend through its playback calls and checks both the log it writes and
 * the play state it simulates. The fixture points the shared FileUtils at a temporary folder and
 * gives the backend a clock that reads now_, so a test moves time by plain assignment. Commands
 * then appear in calls() with that time, while queries answer from the simulated state. Search
 * paths and the Director are shared by the whole process, so TearDown puts back the former and
 * resets the latter.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using engine::RecordingAudioBackend;
using Op = RecordingAudioBackend::Op;

namespace {

// A content folder holding "song.mp3" and "hit.wav" (the recording backend
// only looks for the files).
class RecordingAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each stream is a temporary, so the file is flushed and closed at the end of its
        // statement, before a test looks for it.
        std::ofstream(dir_ + "/song.mp3") << "mp3";
        std::ofstream(dir_ + "/hit.wav") << "wav";
        // Has to be read before the next line replaces the list, since TearDown restores exactly
        // this copy.
        saved_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({dir_});
        // The lambda reads now_ at the moment of each call, so assignments made later in a test
        // are seen without setting the clock again.
        audio_.setClock([this] { return now_; });
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(saved_);
        engine::Director::shared().reset();
    }

    testing_support::TempDir temp_{"recording_audio_test"};
    // Initialised from temp_, so temp_ must stay declared above it.
    std::string dir_ = temp_.path();
    std::vector<std::string> saved_;
    // Declared before audio_, whose clock refers to it, so it is destroyed after the backend.
    double now_ = 0;
    RecordingAudioBackend audio_;
};

}  // namespace

TEST_F(RecordingAudioBackendTest, RecordsCommandsWithTheirTimeButNotQueries) {
    now_ = 0.5;
    audio_.playBackgroundMusic("song.mp3", true);
    now_ = 1.25;
    audio_.setBackgroundMusicVolume(0.4f);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio_.getBackgroundMusicVolume(), 0.4f);
    unsigned int id = audio_.playEffect("hit.wav", false);

    const auto& calls = audio_.calls();
    // Five calls on the backend leave three entries: the two queries in the middle add none.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, Op::PlayMusic);
    // 0.5 and 1.25 have exact binary forms, so comparing doubles for equality is sound here.
    EXPECT_EQ(calls[0].time, 0.5);
    EXPECT_EQ(calls[0].file, "song.mp3");
    EXPECT_TRUE(calls[0].found);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].op, Op::SetMusicVolume);
    EXPECT_EQ(calls[1].time, 1.25);
    EXPECT_EQ(calls[2].op, Op::PlayEffect);
    EXPECT_EQ(calls[2].id, id);
    EXPECT_STREQ(engine::toString(calls[2].op), "playEffect");
}

TEST_F(RecordingAudioBackendTest, MusicPlaysPausesResumesAndStopsLikeADevice) {
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    audio_.playBackgroundMusic("song.mp3", false);
    EXPECT_EQ(audio_.currentMusic(), "song.mp3");
    EXPECT_FALSE(audio_.isMusicLooping());
    audio_.pauseBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio_.isMusicPaused());
    audio_.resumeBackgroundMusic();
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.stopBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    // Stopping forgets the file, so a later resume would have nothing named to continue.
    EXPECT_EQ(audio_.currentMusic(), "");
}

TEST_F(RecordingAudioBackendTest, EffectsGetDistinctIdsAndStopByIdOrAll) {
    unsigned int a = audio_.playEffect("hit.wav", false);
    unsigned int b = audio_.playEffect("hit.wav", true);
    unsigned int c = audio_.playEffect("hit.wav", false);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    audio_.stopEffect(b);
    // The remaining ids come back in the order the effects were started.
    EXPECT_EQ(audio_.playingEffects(), (std::vector<unsigned int>{a, c}));
    audio_.pauseAllEffects();
    EXPECT_TRUE(audio_.areEffectsPaused());
    audio_.resumeAllEffects();
    EXPECT_FALSE(audio_.areEffectsPaused());
    audio_.stopAllEffects();
    EXPECT_TRUE(audio_.playingEffects().empty());
}

TEST_F(RecordingAudioBackendTest, MissingFilesPlayNothingAndAreLoggedWithoutAMessageBox) {
    testing_support::PlatformCapture capture;
    audio_.playBackgroundMusic("song.mp3", true);
    audio_.playBackgroundMusic("gone.mp3", true);
    // The failed request also ends song.mp3, which was playing until then; old music must not run
    // on under a new request.
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_EQ(audio_.playEffect("gone.wav", false), 0u);
    audio_.preloadEffect("also_gone.wav");
    EXPECT_EQ(audio_.playEffect("", false), 0u);

    EXPECT_TRUE(audio_.playingEffects().empty());
    // back() picks the entry for gone.mp3; the earlier PlayMusic entry belongs to song.mp3, which
    // exists.
    EXPECT_FALSE(audio_.callsOf(Op::PlayMusic).back().found);
    EXPECT_FALSE(audio_.callsOf(Op::PreloadEffect).back().found);
    EXPECT_TRUE(capture.logged("gone.mp3"));
    EXPECT_TRUE(capture.logged("gone.wav"));
    EXPECT_TRUE(capture.logged("also_gone.wav"));
    EXPECT_TRUE(capture.boxes().empty());
}

TEST_F(RecordingAudioBackendTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float asked;
        float kept;
    };
    // Comparisons with NaN are false, so a clamp built only from them could let it through; here
    // it has to become 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        audio_.setBackgroundMusicVolume(c.asked);
        audio_.setEffectsVolume(c.asked);
        EXPECT_EQ(audio_.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio_.getEffectsVolume(), c.kept) << c.asked;
        // The log keeps the clamped value, not the one asked for: 1.7 is recorded as 1. The
        // getters above add no entry, so back() is still the setEffectsVolume call.
        EXPECT_EQ(audio_.calls().back().volume, c.kept) << c.asked;
    }
}

TEST_F(RecordingAudioBackendTest, AfterEndNothingPlays) {
    audio_.playBackgroundMusic("song.mp3", true);
    audio_.playEffect("hit.wav", false);
    audio_.end();
    EXPECT_TRUE(audio_.isEnded());
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio_.playingEffects().empty());
    audio_.playBackgroundMusic("song.mp3", true);
    // An id of 0 means that no effect was started.
    EXPECT_EQ(audio_.playEffect("hit.wav", false), 0u);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(RecordingAudioBackendTest, ALongSessionKeepsOnlyTheLatestCallsAndABoundedSetOfEffects) {
    // A looping effect started first outlasts the one-shot effects that
    // never end by themselves.
    const unsigned int ambience = audio_.playEffect("hit.wav", true);
    const std::size_t plays = RecordingAudioBackend::kDefaultCallLimit * 3;
    unsigned int last = 0;
    for (std::size_t i = 0; i < plays; ++i) {
        now_ = static_cast<double>(i);
        last = audio_.playEffect("hit.wav", false);
    }
    audio_.stopBackgroundMusic();

    EXPECT_EQ(audio_.calls().size(), RecordingAudioBackend::kDefaultCallLimit);
    // The session makes plays + 2 calls: the ambience, the one-shots and the final stop. With
    // plays at three times the limit L, 2L + 2 entries are dropped.
    EXPECT_EQ(audio_.droppedCalls(), plays + 2 - RecordingAudioBackend::kDefaultCallLimit);
    EXPECT_EQ(audio_.calls().back().op, Op::StopMusic);
    EXPECT_EQ(audio_.calls()[audio_.calls().size() - 2].id, last);

    const std::vector<unsigned int> playing = audio_.playingEffects();
    ASSERT_EQ(playing.size(), RecordingAudioBackend::kDefaultEffectLimit);
    // The oldest effect survives because it loops; one-shots are given up to make room.
    EXPECT_EQ(playing.front(), ambience);
    EXPECT_EQ(playing.back(), last);
    audio_.stopEffect(last);
    EXPECT_EQ(audio_.playingEffects().size(), RecordingAudioBackend::kDefaultEffectLimit - 1);
}

TEST_F(RecordingAudioBackendTest, LoweringTheLimitsTrimsAtOnceAndKeepsAtLeastOne) {
    for (int i = 0; i < 5; ++i) audio_.playEffect("hit.wav", false);
    audio_.setCallLimit(2);
    audio_.setEffectLimit(0);
    EXPECT_EQ(audio_.calls().size(), 2u);
    // Five plays trimmed to two leave three dropped, so changing a limit is not itself logged.
    EXPECT_EQ(audio_.droppedCalls(), 3u);
    // A limit of 0 acts as 1 and the newest effect stays. Its id is 5 because a fresh backend
    // numbers effects from 1.
    EXPECT_EQ(audio_.playingEffects(), (std::vector<unsigned int>{5}));
    audio_.setCallLimit(0);
    audio_.stopAllEffects();
    ASSERT_EQ(audio_.calls().size(), 1u);
    EXPECT_EQ(audio_.calls().back().op, Op::StopAllEffects);
}

TEST_F(RecordingAudioBackendTest, DefaultClockCountsTheDirectorsFrames) {
    engine::Director& director = engine::Director::shared();
    director.reset();
    // A backend of its own, because the fixture's clock has already been replaced.
    RecordingAudioBackend audio;
    // The last time passed in is 29/60, about 0.483, yet 0.5 is expected below: the clock counts
    // 30 frames of 1/60 second rather than repeating that time.
    for (int i = 0; i < 30; ++i) director.mainLoop(i / 60.0);
    audio.stopBackgroundMusic();
    EXPECT_NEAR(audio.calls().back().time, 0.5, 1e-9);
}

TEST(AudioBackendTest, SharedBackendIsInstalledAndHandedBack) {
    auto first = std::make_unique<RecordingAudioBackend>();
    // Kept for comparison only, since ownership moves into the shared slot on the next line.
    RecordingAudioBackend* raw = first.get();
    auto before = engine::setSharedAudioBackend(std::move(first));
    EXPECT_EQ(engine::sharedAudioBackend(), raw);
    // Restores the earlier backend for later tests and takes ownership of this one back, so it is
    // freed here.
    auto back = engine::setSharedAudioBackend(std::move(before));
    EXPECT_EQ(back.get(), raw);
}
