/*
 * Runs the whole game application inside a test and checks the save it leaves behind. Launch sets
 * the director's frame size before the application starts, then steps a frame. EndProcess tears
 * down the director, the scripts and the services and puts an unlaunched application in place, so
 * that Launch can follow, as in Relaunch. The save is checked both as raw JSON and through the
 * game's own StorageManager.
 */
#include "support/game/GameSession.h"

#include <fstream>
#include <sstream>

#include "controller/data_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "game_application.h"
#include "manager/script_manager/script_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "support/ui/RunningPopups.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/base_popup.h"
#include "views/base/popup/popup_controller.h"

namespace testing_support {

namespace {

const engine::Size kPhoneFrame(720, 1280);

}  // namespace

GameSession::GameSession() : application_(std::make_unique<GameApplication>()) {}

// The director and the scripts are reset while both members still exist; application_ is destroyed
// after this body and ui_ last, the reverse of their declaration.
GameSession::~GameSession() {
    engine::Director::shared().reset();
    ScriptManager::Purge();
}

void GameSession::Launch() {
    engine::Director& director = engine::Director::shared();
    director.setFrameSize(kPhoneFrame);
    application_->applicationDidFinishLaunching();
    h().StepFrames(1);
}

void GameSession::BackgroundAndForeground() {
    application_->applicationDidEnterBackground();
    h().StepFrames(1);
    application_->applicationWillEnterForeground();
    h().StepFrames(1);
}

void GameSession::EndProcess() {
    // The background call saves, so it comes before the reset takes the scenes; a game that has
    // already ended does not get it.
    if (!Ended()) application_->applicationDidEnterBackground();
    engine::Director::shared().reset();
    ScriptManager::Purge();
    ui_.UnloadServices();
    // The new application is constructed before the assignment destroys the old one, so the two
    // exist together for a moment.
    application_ = std::make_unique<GameApplication>();
}

void GameSession::Relaunch() {
    EndProcess();
    Launch();
}

DataController* GameSession::data() const {
    return DataController::SharedController();
}

std::string GameSession::SavePath() const {
    return StorageManager::SaveFilePath();
}

// A file that cannot be opened gives an empty string, not an error.
std::string GameSession::ReadSave() const {
    std::ifstream in(SavePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameSession::SaveLoads(std::string& why) const {
    const std::string path = SavePath();
    auto* tree = engine::as<engine::Dictionary>(StorageManager::LoadJsonData(path));
    if (!tree) {
        why = "the save does not parse: " + ReadSave().substr(0, 200);
        return false;
    }
    // Both kinds must hold at least one record; an empty dictionary counts as missing.
    for (const char* kind : {"user_episodes", "users"}) {
        auto* records = engine::as<engine::Dictionary>(tree->objectForKey(kind));
        if (!records || records->empty()) {
            why = std::string("the save holds no ") + kind;
            return false;
        }
    }
    // The loader takes a good file as it stands and moves a bad one aside.
    engine::RefPtr<StorageManager> loader = engine::RefPtr<StorageManager>::adopt(new StorageManager);
    loader->LoadSaveData();
    if (engine::FileUtils::shared().isFileExist(path + ".bad")) {
        why = "the loader moved the save aside";
        return false;
    }
    if (!loader->save_data() || !loader->save_data()->objectForKey("user_episodes")) {
        why = "the loader kept no save records";
        return false;
    }
    return true;
}

BaseScene* GameSession::Scene() const {
    return Running<BaseScene>();
}

BasePopup* GameSession::TopPopup() const {
    return TopRunningPopup();
}

}  // namespace testing_support
