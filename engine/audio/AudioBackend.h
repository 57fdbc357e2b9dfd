#pragma once

#include <memory>
#include <string>

namespace engine {

// One background music track and any number of short effects. File names
// are found through FileUtils; a file that cannot be found or decoded plays
// nothing and is logged (never a message box). Volumes are clamped to 0..1.
// Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // ---- background music
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces the current track.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // A track is playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    // The volume as set (not as the device rounds it), so fades that read
    // and step it stay exact.
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // ---- effects
    virtual void preloadEffect(const std::string& file) = 0;
    // The effect's id, never 0; 0 when nothing plays.
    virtual unsigned int playEffect(const std::string& file, bool loop) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and lets the sound go; later calls do nothing.
    virtual void end() = 0;
};

// The process's audio backend: null until a host installs one.
AudioBackend* sharedAudioBackend();
// Installs the process's backend and hands back the previous one. Whoever
// holds the old one's pointer must have let go of it.
std::unique_ptr<AudioBackend> setSharedAudioBackend(std::unique_ptr<AudioBackend> backend);

// Shared by the backends.
float clampVolume(float volume);
// The full path of a sound file, or empty (logged) when there is none.
std::string resolveSoundFile(const std::string& file);

}  // namespace engine
