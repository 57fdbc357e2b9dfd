/*
 * Swaps the process-wide pieces a story run touches (search paths, writable folder, audio backend,
 * analytics bridge) for test ones and puts the old ones back at the end. The constructor saves
 * each old piece as it replaces it, and the destructor hands those saved values back after the
 * stage and the services are gone. In between, the record lookups ask the shared data controller
 * afresh on each call, so they follow it across a restart.
 */
#include "support/story/StoryEnvironment.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/abstract_user_data.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_mission.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_notificator.h"

namespace testing_support {

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

StoryEnvironment::StoryEnvironment(const std::string& content_dir) {
    engine::Director::shared().reset();
    auto& files = engine::FileUtils::shared();
    saved_search_paths_ = files.searchPaths();
    saved_writable_path_ = files.writablePath();
    // The build's generated art behind the content: the puzzle scenes a
    // story pushes build their boards from it, and a tutorial step's
    // overlay finds its art on whatever scene runs.
    files.setSearchPaths({content_dir, BUILD_CONTENT_DIR});
    files.setWritablePath(dir_);

    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move, which leaves the local one empty. It is good only
    // while this backend stays installed.
    audio_ = audio.get();
    saved_audio_ = engine::setSharedAudioBackend(std::move(audio));
    PMAudioEngine::SetHooks(PMAudioEngineHooks());

    // The list is held both here and by the bridge, so analytics() reads what the bridge records.
    analytics_ = std::make_shared<RecordingAnalyticsBridge::Calls>();
    saved_analytics_ = AnalyticsBridge::Install(std::make_unique<RecordingAnalyticsBridge>(analytics_));
}

StoryEnvironment::~StoryEnvironment() {
    // Scenes first: leaving the stage may reach the services again, which
    // must then be purged before the audio backend they hold goes.
    engine::Director::shared().reset();
    Unload();
    AnalyticsBridge::Install(std::move(saved_analytics_));
    PMAudioEngine::SetHooks(PMAudioEngineHooks());
    engine::setSharedAudioBackend(std::move(saved_audio_));
    auto& files = engine::FileUtils::shared();
    files.setSearchPaths(saved_search_paths_);
    files.setWritablePath(saved_writable_path_);
    // The constructor saves no earlier value for this switch, so it ends as true whatever a test
    // set.
    files.setPopupNotify(true);
}

DataController* StoryEnvironment::data() const {
    return DataController::SharedController();
}

void StoryEnvironment::Unload() {
    DataController::PurgeController();
    Singleton<SceneController>::Purge();
    Singleton<TutorialController>::Purge();
    Singleton<PMAudioEngine>::Purge();
    VeltoNotificator::PurgeNotificator();
    GameDataAccess::Reset();
    EpisodeDependentUserData::SetEpisodeKey(nullptr);
    // Drained last, so that objects autoreleased during the purges above go as well.
    engine::AutoreleasePool::drainMain();
}

DataController* StoryEnvironment::Restart() {
    // Record pointers taken before this call belong to the purged controller and must be looked up
    // again.
    Unload();
    return data();
}

std::string StoryEnvironment::ReadSaveFile() const {
    std::ifstream in(SavePath(), std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened yields no characters, so the result is an empty string, the
    // same as for an empty file.
    text << in.rdbuf();
    return text.str();
}

UserEpisode* StoryEnvironment::Episode() const {
    return data()->GetCurEpisode();
}

UserMission* StoryEnvironment::Mission() const {
    UserEpisode* episode = Episode();
    return episode ? episode->GetCurUserMission() : nullptr;
}

UserEvent* StoryEnvironment::Event(const char* key) const {
    return engine::as<UserEvent>(data()->model()->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, key));
}

UserAction* StoryEnvironment::Action(const char* key) const {
    return engine::as<UserAction>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserAction::kKind, key));
}

std::string StoryEnvironment::IdOf(const char* kind, const char* key) {
    return AbstractUserData::GetEntityId(kind, key);
}

}  // namespace testing_support
