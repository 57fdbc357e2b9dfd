#pragma once

// The game model with every save record class, over the small story content
// of tests/fixtures/game_data/story, in a fresh writable folder per test.
// Restart() writes the save file and loads everything again from it, as a
// new process would.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "game/game_data_fixture.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/user/User.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_character.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_note.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

namespace story_records_testing {

using game_data_testing::FixturePath;
using game_data_testing::ReadFile;
using game_data_testing::WriteFile;

class StoryRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        auto& files = engine::FileUtils::shared();
        saved_search_paths_ = files.searchPaths();
        saved_writable_path_ = files.writablePath();
        files.setSearchPaths({FixturePath("story")});
        files.setWritablePath(dir_);
    }

    void TearDown() override {
        Unload();
        auto& files = engine::FileUtils::shared();
        files.setSearchPaths(saved_search_paths_);
        files.setWritablePath(saved_writable_path_);
        files.setPopupNotify(true);
    }

    std::string SavePath() const { return dir_ + "/saved_user_data.json"; }
    void PutSave(const std::string& fixture) {
        WriteFile(SavePath(), ReadFile(FixturePath("story/saves/" + fixture)));
    }

    // Loads the way the data controller does, with the built-in factory.
    ModelManager* Load() {
        model_ = engine::RefPtr<ModelManager>::adopt(new ModelManager);
        GameDataAccess::set_model(model_.get());
        model_->init();
        auto locale = engine::RefPtr<LocaleManager>::adopt(new LocaleManager);
        locale->initWithLocaleData(model_->storage()->locale_data());
        GameDataAccess::set_locale_manager(locale.get());
        return model_.get();
    }

    // Everything a process restart loses.
    void Unload() {
        model_.reset();
        GameDataAccess::Reset();
        EpisodeDependentUserData::SetEpisodeKey(nullptr);
        engine::AutoreleasePool::drainMain();
    }

    // The save file written, then a new process that reads it; the player is
    // in the same episode as before.
    void Restart() {
        ASSERT_TRUE(model_->storage()->SaveDataIntoJson());
        const std::string episode = user()->cur_episode() ? user()->cur_episode() : "";
        Unload();
        Load();
        if (!episode.empty()) user()->SetCurEpisode(episode.c_str());
    }

    ModelManager* model() const { return model_.get(); }
    User* user() const { return model_->user(); }

    UserEpisode* Episode(const char* key) const {
        return engine::as<UserEpisode>(model_->FindUserDataByParentKeyBySystemKey(UserEpisode::kKind, key));
    }
    // Makes the episode current, as starting or continuing it does.
    UserEpisode* Enter(const char* key) {
        UserEpisode* episode = Episode(key);
        if (episode) user()->SetCurEpisode(episode->entity_id());
        return episode;
    }
    // The first mission made and entered, as the story's first mission
    // advance does.
    UserMission* EnterFirstMission(UserEpisode* episode) {
        UserMission* mission = episode->GetFirstMission();
        if (!mission) return nullptr;
        episode->set_cur_mission(mission->entity_id(), true);
        episode->AddUserMissionEntityId(mission->entity_id());
        return mission;
    }

    template <class T>
    T* Find(const char* kind, const char* key) const {
        return engine::as<T>(model_->FindUserDataByParentKeyBySystemKey(kind, key));
    }
    template <class T>
    T* FindById(const char* kind, const char* entity_id) const {
        return engine::as<T>(model_->FindUserDataByParentKeyByEntityId(kind, entity_id));
    }

    // The save entry of a record, or null.
    engine::Dictionary* SavedEntry(const char* kind, const char* entity_id) const {
        auto* entries = engine::as<engine::Dictionary>(model_->storage()->save_data()->objectForKey(kind));
        return entries ? engine::as<engine::Dictionary>(entries->objectForKey(entity_id)) : nullptr;
    }
    static std::string Json(engine::Ref* value) {
        return value ? JsonParser::writeFromObject(value) : "null";
    }
    // The save entry as compact JSON.
    std::string SavedJson(const char* kind, const char* entity_id) const {
        return Json(SavedEntry(kind, entity_id));
    }
    std::string FileText() const { return ReadFile(SavePath()); }

    testing_support::PlatformCapture capture_;
    testing_support::TempDir temp_{"story_records_test"};
    std::string dir_ = temp_.path();

private:
    engine::RefPtr<ModelManager> model_;
    std::vector<std::string> saved_search_paths_;
    std::string saved_writable_path_;
};

// The texts of an array of texts (others as "?").
inline std::vector<std::string> Texts(const engine::Array* array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    for (engine::Ref* element : *array) {
        const auto* text = engine::as<engine::String>(element);
        texts.push_back(text ? text->getCString() : "?");
    }
    return texts;
}

// The integers of an array of integers (others as -999).
inline std::vector<int> Ints(const engine::Array* array) {
    std::vector<int> ints;
    if (!array) return ints;
    for (engine::Ref* element : *array) {
        const auto* value = engine::as<engine::Integer>(element);
        ints.push_back(value ? value->getValue() : -999);
    }
    return ints;
}

// The system keys of an array of records.
inline std::vector<std::string> Keys(const engine::Array* records) {
    std::vector<std::string> keys;
    if (!records) return keys;
    for (engine::Ref* element : *records) {
        const auto* record = engine::as<AbstractUserData>(element);
        keys.push_back(record && record->system_key() ? record->system_key() : "?");
    }
    return keys;
}

}  // namespace story_records_testing
