/*
 * Builds the process for screen tests in a fixed order: the member initialisers install the
 * recording audio backend and analytics bridge and then start the harness, and the constructor's
 * body adds the sound hooks and the search path. Tests read the recorded calls back as plain lists
 * of text. The destructor's body takes down the stage and the services while the harness still
 * exists, since members are destroyed only after it.
 */
#include "support/ui/UiEnvironment.h"

#include <algorithm>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "controller/network_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "manager/model_manager/game_data_access.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "utils/activity_bridge/activity_bridge.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_notificator.h"

namespace testing_support {

namespace {

// The audio backend and analytics bridge go in before the harness starts,
// so that nothing it sets up meets the old ones.
std::unique_ptr<engine::AudioBackend> InstallAudio(engine::RecordingAudioBackend** out) {
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    *out = audio.get();
    // The return value is the backend that was installed before, which the destructor puts back.
    return engine::setSharedAudioBackend(std::move(audio));
}

}  // namespace

UiEnvironment::UiEnvironment()
    : saved_audio_(InstallAudio(&audio_)),
      analytics_(std::make_shared<RecordingAnalyticsBridge::Calls>()),
      saved_analytics_(AnalyticsBridge::Install(std::make_unique<RecordingAnalyticsBridge>(analytics_))) {
    // Every switch on until the player record (if a test loads the game
    // data) says otherwise.
    PMAudioEngineHooks hooks;
    hooks.load_switches = [](bool* bgm_on, bool* effect_on, bool* vibrate_on) {
        *bgm_on = *effect_on = *vibrate_on = true;
        return true;
    };
    PMAudioEngine::SetHooks(hooks);
    // The pictures the build generated, after the harness's own folder.
    auto& files = engine::FileUtils::shared();
    std::vector<std::string> paths = files.searchPaths();
    // Search paths A and B become A, the build's folder, B, so a file in A is still found before a
    // generated one of the same name. With no paths at all the folder goes in at index 0.
    paths.insert(paths.begin() + (paths.empty() ? 0 : 1), BUILD_CONTENT_DIR);
    files.setSearchPaths(paths);
}

UiEnvironment::~UiEnvironment() {
    engine::Director::shared().reset();
    UnloadServices();
    ActivityBridge::Install(nullptr);
    AnalyticsBridge::Install(std::move(saved_analytics_));
    PMAudioEngine::SetHooks(PMAudioEngineHooks());
    engine::setSharedAudioBackend(std::move(saved_audio_));
}

void UiEnvironment::UnloadServices() {
    DataController::PurgeController();
    Singleton<SceneController>::Purge();
    Singleton<TutorialController>::Purge();
    Singleton<PMAudioEngine>::Purge();
    Singleton<NetworkController>::Purge();
    VeltoNotificator::PurgeNotificator();
    GameDataAccess::Reset();
    EpisodeDependentUserData::SetEpisodeKey(nullptr);
    engine::AutoreleasePool::drainMain();
}

void UiEnvironment::ClearRecords() {
    // The three records are emptied together, so Effects, Played and Events start from nothing
    // again.
    harness_.capture().clear();
    analytics_->clear();
    audio_->clearCalls();
}

std::vector<std::string> UiEnvironment::Effects() const {
    std::vector<std::string> names;
    for (const auto& call : audio_->callsOf(engine::RecordingAudioBackend::Op::PlayEffect)) {
        std::string name = call.file;
        const std::string suffix = ".wav";
        // "tap.wav" becomes "tap". A name with another ending is kept whole, and so is a bare
        // ".wav", because the name must be longer than the suffix.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.resize(name.size() - suffix.size());
        names.push_back(name);
    }
    return names;
}

int UiEnvironment::Played(const std::string& effect) const {
    // Whole names are compared after the suffix is cut, so "tap" finds "tap.wav" but passing
    // "tap.wav" finds nothing.
    const std::vector<std::string> effects = Effects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
}

std::vector<std::string> UiEnvironment::Events() const {
    std::vector<std::string> events;
    for (const auto& call : *analytics_) {
        if (call.kind != "log_event") continue;
        std::string line = call.name;
        // A call "open" with the parameter id = 3 becomes "open id=3"; several pairs follow in the
        // order the parameters are held.
        for (const auto& [key, value] : call.parameters) line += " " + key + "=" + value;
        events.push_back(line);
    }
    return events;
}

}  // namespace testing_support
