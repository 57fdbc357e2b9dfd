#pragma once

// The process around the story engine for tests: a content folder, a fresh
// writable folder, a recording audio backend and analytics bridge, and the
// game's process-wide services, which a restart destroys the way the end of
// the process does.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "support/RecordingAnalyticsBridge.h"
#include "support/TempDir.h"

class DataController;
class UserAction;
class UserEpisode;
class UserEvent;
class UserMission;

namespace testing_support {

void WriteTextFile(const std::string& path, const std::string& text);

class StoryEnvironment {
public:
    // content_dir: the folder holding "velto_data.json" and
    // "messages_ko_kr.json".
    explicit StoryEnvironment(const std::string& content_dir);
    ~StoryEnvironment();
    StoryEnvironment(const StoryEnvironment&) = delete;
    StoryEnvironment& operator=(const StoryEnvironment&) = delete;

    // The data controller, loading all game data on first use.
    DataController* data() const;
    // Everything a process end loses: the game's services, the current
    // episode key and the objects of the frame. The save file stays.
    void Unload();
    // Unload, then load again from the save file.
    DataController* Restart();

    const std::string& writable_dir() const { return dir_; }
    std::string SavePath() const { return dir_ + "/saved_user_data.json"; }
    std::string ReadSaveFile() const;

    const RecordingAnalyticsBridge::Calls& analytics() const { return *analytics_; }
    engine::RecordingAudioBackend* audio() const { return audio_; }

    // ---- the current episode's records by static key (null when missing)
    UserEpisode* Episode() const;
    UserMission* Mission() const;
    UserEvent* Event(const char* key) const;
    UserAction* Action(const char* key) const;
    // The record's entity id for kind and key now.
    static std::string IdOf(const char* kind, const char* key);

private:
    TempDir temp_{"story_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> saved_search_paths_;
    std::string saved_writable_path_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    std::unique_ptr<engine::AudioBackend> saved_audio_;
    std::shared_ptr<RecordingAnalyticsBridge::Calls> analytics_;
    std::unique_ptr<AnalyticsBridge> saved_analytics_;
};

}  // namespace testing_support
