/*
 * Plays music and effects through SDL_mixer. A file name is resolved to a full path, decoded once
 * into music_ or chunks_, and then started on the music stream or on a free mixer channel. Mixer
 * channels are reused, so callers get ids instead, and effects_ maps each id to its channel and
 * chunk. That entry is checked against the mixer before it is used, since effects finish without
 * telling this class. open() must succeed before a backend exists, and after end() the open_ flag
 * turns the commands into no-ops.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
// Enough mixer channels for every effect one screen starts at once.
constexpr int kMixerChannels = 32;
constexpr const char* kDummyDriver = "dummy";

// SDL_mixer is process-wide: one backend may have it open at a time.
bool gMixerOpen = false;

// Scales 0..1 to SDL_mixer's 0..128 and rounds to the nearest step: 0.5 gives 64 and 0.503 gives
// 64 too. This is why the exact float is kept in the backend and not read back from the mixer.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

// Opens SDL audio and the mixer on the given driver (null: SDL's choice).
bool openMixer(const char* driver) {
    // Above the SDL_AUDIODRIVER variable for this one start only.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The hint must not outlast this start, or later audio starts in the process would be forced
    // onto the same driver.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) {
        log("audio: SDL audio failed to start (%s): %s", driver ? driver : "default", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        log("audio: Mix_OpenAudio failed (%s): %s", driver ? driver : "default", Mix_GetError());
        // Undoes the successful SDL start, so a second attempt with another driver begins from a
        // stopped audio subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (gMixerOpen) {
        log("audio: the mixer is already open");
        return nullptr;
    }
    if (!openMixer(nullptr)) {
        log("audio: no audio device, mixing to the dummy driver");
        if (!openMixer(kDummyDriver)) return nullptr;
    }
    // A missing MP3 decoder is not fatal: the device stays open and other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder: %s", Mix_GetError());
    Mix_AllocateChannels(kMixerChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    // Set just before the backend is built; end(), which the destructor also calls, clears it
    // again.
    gMixerOpen = true;
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(driver ? driver : ""));
    Mix_VolumeMusic(toMixerVolume(backend->musicVolume_));
    // Channel -1 means all channels, so the allocated ones start at the backend's own volume.
    Mix_Volume(-1, toMixerVolume(backend->effectsVolume_));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    end();
}

Mix_Music* SdlAudioBackend::loadMusic(const std::string& file) {
    std::string path = resolveSoundFile(file);
    if (path.empty()) return nullptr;
    // The key is the resolved path, so two names that lead to the same file share one decoded
    // copy. Failures are not cached, and a later call tries the file again.
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    music_.emplace(path, music);
    return music;
}

// Works like loadMusic(), but for chunks. The cache owns the chunk until end(), so callers must
// not free the pointer they get.
Mix_Chunk* SdlAudioBackend::loadChunk(const std::string& file) {
    std::string path = resolveSoundFile(file);
    if (path.empty()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

// ---- background music

void SdlAudioBackend::preloadBackgroundMusic(const std::string& file) {
    if (open_) loadMusic(file);
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) return;
    // Halting comes before loading, so a file that is missing or cannot be decoded leaves silence
    // and not the old track.
    Mix_HaltMusic();
    Mix_Music* music = loadMusic(file);
    if (!music) return;
    // Mix_PlayMusic counts plays, not repeats: 1 is once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

void SdlAudioBackend::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic() also counts paused music as playing, hence the second test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    if (!open_) return;
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

// ---- effects

void SdlAudioBackend::preloadEffect(const std::string& file) {
    if (open_) loadChunk(file);
}

void SdlAudioBackend::forgetFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        // An entry is live only if its channel is active and still holds the same chunk. A channel
        // that has moved on to another sound fails the second test. Paused channels count as
        // active, so pausing loses no ids.
        if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
            ++it;
        else
            it = effects_.erase(it);
    }
}

// Runs the same test as forgetFinishedEffects() for one id and drops the entry when it is stale,
// so stopEffect() cannot halt a different sound that now uses the channel.
int SdlAudioBackend::channelOf(unsigned int id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return -1;
    int channel = it->second.channel;
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk) return channel;
    effects_.erase(it);
    return -1;
}

unsigned int SdlAudioBackend::playEffect(const std::string& file, bool loop) {
    if (!open_) return 0;
    forgetFinishedEffects();
    Mix_Chunk* chunk = loadChunk(file);
    if (!chunk) return 0;
    // Here the last argument counts repeats, so 0 plays once and -1 loops without end. Channel -1
    // asks for a free one, and the call fails when all 32 are busy.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, toMixerVolume(effectsVolume_));
    // A channel is handed out again only once its effect has finished, so
    // an id still naming it is stale.
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.channel == channel ? effects_.erase(it) : std::next(it);
    unsigned int id = nextEffectId_++;
    // After the largest unsigned value the counter wraps to 0, which means "nothing plays", so it
    // is moved on to 1.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    effects_[id] = PlayingEffect{channel, chunk};
    return id;
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    if (!open_) return;
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
    effects_.erase(id);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    effects_.clear();
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    if (!open_) return;
    effectsVolume_ = clampVolume(volume);
    Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

int SdlAudioBackend::playingEffectCount() {
    if (!open_) return 0;
    forgetFinishedEffects();
    return static_cast<int>(effects_.size());
}

void SdlAudioBackend::end() {
    if (!open_) return;
    // Cleared first, so a second end(), such as the one from the destructor, returns at once and
    // frees nothing twice.
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects_.clear();
    // Playback is already halted and the mixer is still open at this point. Chunks and music are
    // freed before Mix_CloseAudio(), and SDL's audio is shut down after the mixer that runs on it.
    for (auto& kv : chunks_) Mix_FreeChunk(kv.second);
    chunks_.clear();
    for (auto& kv : music_) Mix_FreeMusic(kv.second);
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
}

std::unique_ptr<AudioBackend> openDeviceAudioBackend() {
    // open() also returns null while another SdlAudioBackend holds the mixer. To replace a device
    // backend with a new one, end the old one first; otherwise the recording backend is returned.
    if (auto device = SdlAudioBackend::open()) return device;
    log("audio: no audio device opened; sounds are recorded, not played");
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine
