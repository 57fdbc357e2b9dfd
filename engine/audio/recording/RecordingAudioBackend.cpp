/*
 * Models playback as plain fields and a log of calls. A command first goes through record(), which
 * stamps it and returns the new entry, and then fills in that entry and updates the state the
 * queries read. Commands are still logged after end(), but the ended_ flag keeps them from
 * starting or changing anything. Two limits bound the memory used: trimCalls() drops old log
 * entries and trimEffects() drops playing effects.
 */
#include "engine/audio/recording/RecordingAudioBackend.h"

#include <utility>

#include "engine/director/Director.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend() {
    // The director is asked on each call, not once here, so times follow the running frame count:
    // 90 frames at an interval of 1/60 give 1.5.
    clock_ = [] {
        const Director& d = Director::shared();
        return static_cast<double>(d.getTotalFrames()) * d.getAnimationInterval();
    };
}

// The returned reference lets the caller fill in found, loop, volume or id afterwards. It stays
// valid while the entry is in calls_, because pushing to the back or popping from the front of a
// deque does not move the other elements. An empty clock_ gives time 0.
RecordingAudioBackend::Call& RecordingAudioBackend::record(Op op, const std::string& file) {
    Call call;
    call.op = op;
    call.time = clock_ ? clock_() : 0;
    call.file = file;
    calls_.push_back(std::move(call));
    // Cannot remove the entry just added: the limit is at least 1 and trimming starts at the
    // front.
    trimCalls();
    return calls_.back();
}

// With the default limit of 4096, the 4097th call pushes out the first and droppedCalls_ becomes
// 1. Entries removed by clearCalls() are not counted.
void RecordingAudioBackend::trimCalls() {
    while (calls_.size() > callLimit_) {
        calls_.pop_front();
        ++droppedCalls_;
    }
}

void RecordingAudioBackend::trimEffects() {
    while (effects_.size() > effectLimit_) {
        // The oldest effect is the fallback when all of them loop. With a limit of 3 and ids 1
        // (loop), 2 (once), 3 (loop) and 4 (once), the search stops at 2 and erases it.
        auto victim = effects_.begin();
        for (auto it = effects_.begin(); it != effects_.end(); ++it) {
            if (!it->second.loop) {
                victim = it;
                break;
            }
        }
        effects_.erase(victim);
    }
}

void RecordingAudioBackend::setCallLimit(std::size_t limit) {
    // A limit of 0 becomes 1, since record() returns a reference to the last entry and needs one
    // to be left.
    callLimit_ = limit > 0 ? limit : 1;
    trimCalls();
}

void RecordingAudioBackend::setEffectLimit(std::size_t limit) {
    effectLimit_ = limit > 0 ? limit : 1;
    trimEffects();
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::callsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<unsigned int> RecordingAudioBackend::playingEffects() const {
    std::vector<unsigned int> ids;
    // The map is ordered by id, so the ids come out ascending, which is the order the effects were
    // started in.
    for (const auto& kv : effects_) ids.push_back(kv.first);
    return ids;
}

// ---- background music

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& file) {
    Call& c = record(Op::PreloadMusic, file);
    if (ended_) return;
    c.found = !resolveSoundFile(file).empty();
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    Call& c = record(Op::PlayMusic, file);
    c.loop = loop;
    if (ended_) return;
    // The old track goes before the lookup, so asking for a missing file leaves no music at all
    // rather than the previous track.
    music_.clear();
    musicPaused_ = false;
    c.found = !resolveSoundFile(file).empty();
    if (!c.found) return;
    music_ = file;
    // Stopping does not reset this, so isMusicLooping() tells something only while currentMusic()
    // is not empty.
    musicLoop_ = loop;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record(Op::StopMusic);
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(Op::PauseMusic);
    // Pausing without a track is logged but leaves the flag alone, so isMusicPaused() cannot be
    // true with nothing loaded.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(Op::ResumeMusic);
    musicPaused_ = false;
}

bool RecordingAudioBackend::isBackgroundMusicPlaying() const {
    return !music_.empty() && !musicPaused_;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    Call& c = record(Op::SetMusicVolume);
    // The log gets the clamped value even after end(): a request for 1.5 is logged as 1, while
    // musicVolume_ keeps its last value.
    c.volume = clampVolume(volume);
    if (!ended_) musicVolume_ = c.volume;
}

// ---- effects

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    Call& c = record(Op::PreloadEffect, file);
    if (ended_) return;
    c.found = !resolveSoundFile(file).empty();
}

unsigned int RecordingAudioBackend::playEffect(const std::string& file, bool loop) {
    Call& c = record(Op::PlayEffect, file);
    c.loop = loop;
    if (ended_) return 0;
    c.found = !resolveSoundFile(file).empty();
    if (!c.found) return 0;
    // Ids start at 1, which leaves 0 free to mean that nothing was started.
    c.id = nextEffectId_++;
    effects_[c.id] = Effect{file, loop};
    const unsigned int id = c.id;
    trimEffects();
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned int id) {
    record(Op::StopEffect).id = id;
    // An unknown or already stopped id erases nothing, though the call is still logged.
    effects_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record(Op::StopAllEffects);
    effects_.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    record(Op::PauseAllEffects);
    if (!ended_) effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record(Op::ResumeAllEffects);
    effectsPaused_ = false;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    Call& c = record(Op::SetEffectsVolume);
    c.volume = clampVolume(volume);
    if (!ended_) effectsVolume_ = c.volume;
}

void RecordingAudioBackend::end() {
    record(Op::End);
    music_.clear();
    musicPaused_ = false;
    effects_.clear();
    // Set last and not reset in this class, so an ended backend stays ended. The stop commands
    // need no check for it, as they only clear state that is already empty.
    ended_ = true;
}

const char* toString(RecordingAudioBackend::Op op) {
    using Op = RecordingAudioBackend::Op;
    // There is no default case, so compilers that check enum switches can warn when a new Op has
    // no name here. The "?" below answers values outside the enum.
    switch (op) {
        case Op::PreloadMusic:
            return "preloadBackgroundMusic";
        case Op::PlayMusic:
            return "playBackgroundMusic";
        case Op::StopMusic:
            return "stopBackgroundMusic";
        case Op::PauseMusic:
            return "pauseBackgroundMusic";
        case Op::ResumeMusic:
            return "resumeBackgroundMusic";
        case Op::SetMusicVolume:
            return "setBackgroundMusicVolume";
        case Op::PreloadEffect:
            return "preloadEffect";
        case Op::PlayEffect:
            return "playEffect";
        case Op::StopEffect:
            return "stopEffect";
        case Op::StopAllEffects:
            return "stopAllEffects";
        case Op::PauseAllEffects:
            return "pauseAllEffects";
        case Op::ResumeAllEffects:
            return "resumeAllEffects";
        case Op::SetEffectsVolume:
            return "setEffectsVolume";
        case Op::End:
            return "end";
    }
    return "?";
}

}  // namespace engine
