#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps the state a device would have and records every command with the
// virtual time it was made, but plays nothing: for tests and the headless
// host. Queries are answered, not recorded. Files are looked up as on a
// device, so a missing one is logged and plays nothing; effects and
// non-looping music never end by themselves. The hosts use it for whole
// sessions, so it keeps only the latest calls and, like a device's
// channels, a bounded set of playing effects (the oldest non-looping one
// gives way first).
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
        End,
    };
    struct Call {
        Op op;
        double time;
        // The file as asked for; empty for commands without one.
        std::string file;
        // The file was found (commands with a file).
        bool found = false;
        bool loop = false;
        // The volume after clamping (volume commands).
        float volume = 0;
        // The effect given or stopped.
        unsigned int id = 0;
    };

    // Times calls by the director's frames (frame count times the animation
    // interval) unless a clock is set.
    RecordingAudioBackend();
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    static constexpr std::size_t kDefaultCallLimit = 4096;
    static constexpr std::size_t kDefaultEffectLimit = 64;

    // The latest calls, oldest first.
    const std::deque<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Op op) const;
    void clearCalls() { calls_.clear(); }
    // Calls let go of to keep the record within its limit.
    std::size_t droppedCalls() const { return droppedCalls_; }
    // At least one of each; lowering a limit trims at once.
    void setCallLimit(std::size_t limit);
    void setEffectLimit(std::size_t limit);

    // The track as asked for, empty when none is loaded.
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool isMusicLooping() const { return musicLoop_; }
    // Ids of the effects that were started and not stopped.
    std::vector<unsigned int> playingEffects() const;
    bool areEffectsPaused() const { return effectsPaused_; }
    bool isEnded() const { return ended_; }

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

    void end() override;

private:
    Call& record(Op op, const std::string& file = std::string());

    std::function<double()> clock_;
    void trimCalls();
    void trimEffects();

    std::deque<Call> calls_;
    std::size_t callLimit_ = kDefaultCallLimit;
    std::size_t droppedCalls_ = 0;
    std::size_t effectLimit_ = kDefaultEffectLimit;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool effectsPaused_ = false;
    struct Effect {
        std::string file;
        bool loop = false;
    };
    // By id, so the oldest comes first.
    std::map<unsigned int, Effect> effects_;
    unsigned int nextEffectId_ = 1;
    bool ended_ = false;
};

const char* toString(RecordingAudioBackend::Op op);

}  // namespace engine
