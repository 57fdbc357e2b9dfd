/*
 * Opens the SDL backend on the dummy driver and checks effects, music, volumes and failures using
 * a generated wave file. The fixture sets the driver variable and search paths first, because each
 * test opens its own backend afterwards and depends on both. Only one backend can hold the mixer
 * at a time, so a test's backend has to be destroyed before another open succeeds; leaving the
 * test's scope does that.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

namespace {

// A mono 16-bit PCM tone.
void WriteToneWav(const std::string& path, double seconds) {
    // For 2.0 seconds this gives 44100 samples, which is 88200 bytes of data.
    const int rate = 22050;
    const int count = static_cast<int>(seconds * rate);
    // Writes the low byte first, as the format requires, whatever the host's byte order: 22050 is
    // 0x5622 and goes out in four bytes as 22 56 00 00.
    auto put = [](std::ofstream& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The size leaves out the eight bytes up to and including this field, so the 44-byte header
    // counts as 36.
    put(out, 36 + count * 2, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, count * 2, 4);
    // A step of 0.12 radians at 22050 samples a second gives a tone of about 421 Hz. Going through
    // int16_t and uint16_t keeps the two's complement bits of negative samples.
    for (int i = 0; i < count; ++i)
        put(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.12))), 2);
}

// Runs on SDL's dummy driver, so no sound card is needed; the driver
// variable the test sets is put back afterwards.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteToneWav(dir_ + "/tone.wav", 2.0);
        saved_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({dir_});
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* driver = getenv("SDL_AUDIODRIVER")) savedDriver_ = driver;
        // Tells an unset variable from one set to empty text, which savedDriver_ alone cannot do.
        hadDriver_ = getenv("SDL_AUDIODRIVER") != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        engine::FileUtils::shared().setSearchPaths(saved_);
    }

    testing_support::TempDir temp_{"sdl_audio_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> saved_;
    std::string savedDriver_;
    bool hadDriver_ = false;
};

}  // namespace

TEST_F(SdlAudioBackendTest, OpensOnTheDummyDriverAndPlaysAndStopsAGeneratedWav) {
    testing_support::PlatformCapture capture;
    auto audio = engine::SdlAudioBackend::open();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->driverName(), "dummy");

    audio->preloadEffect("tone.wav");
    unsigned int first = audio->playEffect("tone.wav", false);
    unsigned int second = audio->playEffect("tone.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // The tone lasts two seconds, so the one-shot effect is still running when the count is taken.
    EXPECT_EQ(audio->playingEffectCount(), 2);
    audio->stopEffect(first);
    EXPECT_EQ(audio->playingEffectCount(), 1);
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 0);

    // Decoded as a music stream too.
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->end();
    EXPECT_EQ(audio->playEffect("tone.wav", false), 0u);
    EXPECT_TRUE(capture.boxes().empty());
}

TEST_F(SdlAudioBackendTest, MissingAndUndecodableFilesPlayNothingAndAreLogged) {
    // This file is found but cannot be decoded, while gone.wav fails at the lookup; both paths
    // must return 0 and log the name.
    std::ofstream(dir_ + "/broken.wav") << "not a wave file";
    testing_support::PlatformCapture capture;
    auto audio = engine::SdlAudioBackend::open();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->playEffect("gone.wav", false), 0u);
    EXPECT_EQ(audio->playEffect("broken.wav", false), 0u);
    audio->playBackgroundMusic("gone.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(capture.logged("gone.wav"));
    EXPECT_TRUE(capture.logged("broken.wav"));
    EXPECT_TRUE(capture.logged("gone.mp3"));
    EXPECT_TRUE(capture.boxes().empty());
}

TEST_F(SdlAudioBackendTest, VolumesAreClampedAndReadBackAsSet) {
    auto audio = engine::SdlAudioBackend::open();
    ASSERT_TRUE(audio);
    audio->setBackgroundMusicVolume(0.3f);
    // Compared exactly: the float must come back as it was set, not rounded to a coarser mixer
    // step.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
    audio->setBackgroundMusicVolume(2);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->getEffectsVolume(), 0);
}

TEST_F(SdlAudioBackendTest, OnlyOneBackendHoldsTheMixer) {
    auto audio = engine::SdlAudioBackend::open();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(engine::SdlAudioBackend::open());
    // Destroying the holder frees the mixer. The backend opened on the next line is a temporary
    // and goes at the end of that statement.
    audio.reset();
    EXPECT_TRUE(engine::SdlAudioBackend::open());
}

TEST_F(SdlAudioBackendTest, FallsBackToTheDummyDriverWhenTheDeviceFailsToOpen) {
    // Overrides the fixture's setting; TearDown still restores the value saved before the test.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing_support::PlatformCapture capture;
    auto audio = engine::openDeviceAudioBackend();
    ASSERT_TRUE(audio);
    // The cast gives access to driverName() and also proves that the fallback is a real SDL
    // backend.
    auto* sdl = dynamic_cast<engine::SdlAudioBackend*>(audio.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->driverName(), "dummy");
    EXPECT_TRUE(capture.logged("dummy driver"));
    EXPECT_NE(audio->playEffect("tone.wav", false), 0u);
}
