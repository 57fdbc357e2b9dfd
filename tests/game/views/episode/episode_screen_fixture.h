#pragma once

// The episode list and the newspaper over the demo content, in a fresh
// save: the game's two episodes, the second locked until the first is
// cleared.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "model/user/user_episode.h"
#include "model/user/user_puzzle.h"
#include "support/ui/RunningPopups.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/layer/episode_choice_layer.h"

class EpisodeScreenTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    DataController* data() const { return DataController::SharedController(); }
    User* user() const { return data()->model()->user(); }
    template <class T>
    T* Running() {
        return dynamic_cast<T*>(h().RunningScene());
    }
    engine::Array* Stack() { return testing_support::RunningPopups(); }
    template <class T>
    T* Top() {
        return testing_support::TopRunningPopup<T>();
    }
    // The episode list as every screen opens it.
    EpisodeChoiceLayer* OpenList() {
        auto* scene = new EpisodeChoiceScene;
        scene->init();
        scene->ResetGameData();
        h().Run(scene);
        scene->release();
        return scene->choice_layer();
    }
    EpisodeChoiceLayer* List() {
        auto* scene = Running<EpisodeChoiceScene>();
        return scene ? scene->choice_layer() : nullptr;
    }
    UserEpisode* Episode(const char* key) const {
        for (engine::Ref* element : *data()->GetEpisodeList()) {
            auto* episode = engine::as<UserEpisode>(element);
            if (episode && episode->system_key() && std::string(episode->system_key()) == key) return episode;
        }
        return nullptr;
    }
    // The episode played to its end the way the story engine ends it: its
    // puzzles solved with the score, then complete at the time given.
    void Finish(const char* key, unsigned int score, std::time_t when = std::time(nullptr)) {
        UserEpisode* episode = Episode(key);
        data()->ReStartEpisode(episode->entity_id());
        for (engine::Ref* record : *episode->GetPuzzleList(false, false)) {
            auto* puzzle = engine::as<UserPuzzle>(record);
            puzzle->set_score(score, true);
            puzzle->set_clear_time(static_cast<long>(when), true);
            puzzle->set_is_cleared(true, true);
        }
        episode->set_clear_time(static_cast<long>(when), true);
        episode->set_is_complete(true, true);
        data()->Save();
    }
    static std::string Text(const char* key, const char* argument = nullptr) {
        LocaleManager* locale = DataController::SharedController()->locale_manager();
        return argument ? locale->LocaledStr(nullptr, key, argument) : locale->LocaledStr(nullptr, key);
    }
    // A member of a record in the save file, as text: an episode's unless
    // another kind is given.
    std::string Saved(const char* entity_id, const char* member, const char* kind = "user_episodes") {
        std::ifstream in(h().WritablePath() + "saved_user_data.json");
        std::stringstream text;
        text << in.rdbuf();
        engine::RefPtr<engine::Dictionary> save(JsonParser::parseToDictionary(text.str().c_str()));
        auto* episodes = save ? engine::as<engine::Dictionary>(save->objectForKey(kind)) : nullptr;
        auto* record = episodes ? engine::as<engine::Dictionary>(episodes->objectForKey(entity_id)) : nullptr;
        engine::Ref* value = record ? record->objectForKey(member) : nullptr;
        if (auto* s = engine::as<engine::String>(value)) return s->str();
        if (auto* i = engine::as<engine::Integer>(value)) return std::to_string(i->getValue());
        return "<none>";
    }
    testing_support::UiEnvironment env_;
};
