#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The device's sound through SDL_mixer: one music stream, effects on mixer
// channels. Decoded files are cached by path until end().
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default audio device, or SDL's "dummy" driver when there is
    // none (a machine without sound still mixes, to nowhere); null, logged,
    // when not even that opens.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driverName() const { return driver_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned int playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    // Effects still sounding (finished ones are forgotten on the way).
    int playingEffectCount();

    void end() override;

private:
    explicit SdlAudioBackend(std::string driver) : driver_(std::move(driver)) {}
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    // The channel the effect still plays on, or -1.
    int channelOf(unsigned int id);
    void forgetFinishedEffects();

    struct PlayingEffect {
        int channel;
        Mix_Chunk* chunk;
    };

    std::string driver_;
    bool open_ = true;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<unsigned int, PlayingEffect> effects_;
    unsigned int nextEffectId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

// The device backend, or the recording one (with a log line) when no audio
// device, not even the dummy driver, opens: what hosts install.
std::unique_ptr<AudioBackend> openDeviceAudioBackend();

}  // namespace engine
