#pragma once

// A headless game process for tests of screens: the harness (virtual clock,
// input, finders, captured logs and message boxes), the generated art of
// the build on the search path, a recording audio backend and analytics
// bridge, and the game's process-wide services, which it takes down again
// the way the end of the process does.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "support/Harness.h"
#include "support/RecordingAnalyticsBridge.h"

namespace testing_support {

class UiEnvironment {
public:
    UiEnvironment();
    ~UiEnvironment();
    UiEnvironment(const UiEnvironment&) = delete;
    UiEnvironment& operator=(const UiEnvironment&) = delete;

    Harness& harness() { return harness_; }
    engine::RecordingAudioBackend* audio() const { return audio_; }
    const RecordingAnalyticsBridge::Calls& analytics() const { return *analytics_; }

    // The effects played so far, by name without ".wav".
    std::vector<std::string> Effects() const;
    // How often the effect of the name was played so far.
    int Played(const std::string& effect) const;
    // Events logged so far, as "name" or "name key=value ...".
    std::vector<std::string> Events() const;

    // Forgets what was recorded so far (log lines, message boxes, analytics
    // calls, audio calls), so that long sessions keep only what is new.
    void ClearRecords();

    // Drops the game's services (data controller, sound service, banner,
    // tutorial) and the frame's objects.
    void UnloadServices();

private:
    // Set while saved_audio_ is initialised, so declared before it.
    engine::RecordingAudioBackend* audio_;
    std::unique_ptr<engine::AudioBackend> saved_audio_;
    std::shared_ptr<RecordingAnalyticsBridge::Calls> analytics_;
    std::unique_ptr<AnalyticsBridge> saved_analytics_;
    Harness harness_;
};

}  // namespace testing_support
