#pragma once

// The place screen over a small story made for its tests (every story
// action type, two places, two characters with animated poses), on the
// generated art of the build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "engine/platform/FileUtils.h"
#include "manager/script_manager/script_manager.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_place.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/popup/base_popup.h"
#include "views/base/popup/popup_controller.h"
#include "views/main/place/place_scene.h"

namespace place_test {

inline const std::string& FixtureContent() {
    static const std::string dir = std::string(TEST_FIXTURES_DIR) + "/place_screen";
    return dir;
}

// Helpers are public so that tables of cases can call them.
class PlaceScreenTest : public ::testing::Test {
public:
    explicit PlaceScreenTest(const std::string& content = FixtureContent()) {
        // The story's files before the build's: searched right after the
        // harness's own pictures.
        auto& files = engine::FileUtils::shared();
        std::vector<std::string> paths = files.searchPaths();
        paths.insert(paths.begin() + (paths.empty() ? 0 : 1), content);
        files.setSearchPaths(paths);
    }
    ~PlaceScreenTest() override {
        engine::Director::shared().reset();
        ScriptManager::Purge();
    }

    testing_support::Harness& h() { return env_.harness(); }
    // Everything a process end loses, for the next case of a table; the
    // save file stays.
    void EndProcess() {
        h().director().reset();
        ScriptManager::Purge();
        env_.UnloadServices();
    }
    DataController* data() { return DataController::SharedController(); }
    UserEpisode* episode() { return data()->GetCurEpisode(); }

    // A new game of the episode, as the episode list starts one.
    void NewGame(const char* episode_key = "ep_t") {
        const std::string id = std::string(episode_key) + "_entity_id";
        data()->ReStartEpisode(id.c_str());
    }
    // The action record of a static key in the current episode.
    UserAction* Action(const char* key) { return data()->FindUserActionByActionKey(key); }
    // The current place's entry action, as the episode list hands it over.
    UserAction* EntryAction() {
        UserPlace* place = data()->GetCurUserPlace();
        return place ? data()->MoveToPlace(place->entity_id(), false) : nullptr;
    }

    // The screen built and run directly with the pending action.
    PlaceScene* Enter(UserAction* action) {
        auto* scene = new PlaceScene;
        scene->init();
        scene->ResetGameData(action);
        h().Run(scene);
        scene->release();
        return scene;
    }
    // A new game entered, past the curtain's callback.
    PlaceScene* EnterNewGame(UserAction* action) {
        NewGame();
        PlaceScene* scene = Enter(action);
        h().StepFrames(2);
        return scene;
    }

    PlaceScene* Running() { return dynamic_cast<PlaceScene*>(h().RunningScene()); }
    PlaceManager* Manager() { return Running() ? Running()->game_manager() : nullptr; }

    std::vector<BasePopup*> Popups() {
        std::vector<BasePopup*> out;
        auto* scene = dynamic_cast<BaseScene*>(h().RunningScene());
        if (!scene || !scene->popup_controller()) return out;
        for (engine::Ref* popup : *scene->popup_controller()->popups())
            out.push_back(dynamic_cast<BasePopup*>(popup));
        return out;
    }
    template <class T>
    T* TopPopup() {
        std::vector<BasePopup*> popups = Popups();
        return popups.empty() ? nullptr : dynamic_cast<T*>(popups.back());
    }

    testing_support::UiEnvironment env_;
};

}  // namespace place_test
