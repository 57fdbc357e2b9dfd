/*
 * Keeps the process's one backend in a function-local static slot and gives the backends their
 * common volume clamp and file lookup.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& sharedSlot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioBackend* sharedAudioBackend() {
    return sharedSlot().get();
}

std::unique_ptr<AudioBackend> setSharedAudioBackend(std::unique_ptr<AudioBackend> backend) {
    // Moved out before the slot is refilled, so the old backend goes back to the caller alive
    // instead of being destroyed by the assignment.
    std::unique_ptr<AudioBackend> previous = std::move(sharedSlot());
    sharedSlot() = std::move(backend);
    return previous;
}

float clampVolume(float volume) {
    // NaN fails both comparisons below and would come out unchanged, so it becomes silence here.
    if (std::isnan(volume)) return 0;
    return volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

std::string resolveSoundFile(const std::string& file) {
    if (file.empty()) {
        log("audio: no file name");
        return std::string();
    }
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty() || !FileUtils::shared().isFileExist(path)) {
        // Sounds are optional: a missing one is only logged.
        log("audio: missing sound file %s", file.c_str());
        return std::string();
    }
    return path;
}

}  // namespace engine
