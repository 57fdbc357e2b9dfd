#pragma once

// A loaded game model over the fixture content, a temporary writable folder
// and probe save records for the kinds whose record classes live elsewhere.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "factory/user_data_factory.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/user/User.h"
#include "model/user/episode_dependent_user_data.h"
#include "support/PlatformCapture.h"

namespace game_data_testing {

inline std::string FixturePath(const std::string& name) {
    return std::string(TEST_FIXTURES_DIR) + "/game_data/" + name;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A save record that stands in for the record classes of other kinds: one
// integer member "value" and one text member "label", read and written the
// way every record class does (a sync at the end of reading).
struct ProbeCounters {
    static inline int destroyed = 0;
    static inline int deleted = 0;
    static inline int updated = 0;
    static void Reset() { destroyed = deleted = updated = 0; }
};

template <class Base, const char* const& Kind>
class ProbeRecord : public Base {
public:
    ~ProbeRecord() override { ++ProbeCounters::destroyed; }

    engine::Dictionary* MakeObjectToDic() override {
        engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
        dic->setObject(engine::Integer::create(value), "value");
        if (label.has()) dic->setObject(engine::String::create(label.get()), "label");
        return dic;
    }
    void UnMarshall(engine::Dictionary* data) override {
        if (auto* v = engine::as<engine::Integer>(data ? data->objectForKey("value") : nullptr))
            value = v->getValue();
        if (auto* l = engine::as<engine::String>(data ? data->objectForKey("label") : nullptr))
            label.set(l->getCString());
        Sync();
    }
    void Sync() override { GameDataAccess::model()->SaveUserData(Kind, this); }
    void Delete() override { ++ProbeCounters::deleted; }
    void UpdateUserDataFromStaticData() override { ++ProbeCounters::updated; }

    void set_value(int v, bool sync) {
        value = v;
        if (sync) Sync();
    }

    int value = 0;
    OwnedText label;
};

inline const char* const kEpisodesKind = "user_episodes";
inline const char* const kCharactersKind = "user_characters";
inline const char* const kNotesKind = "user_notes";

using ProbeEpisode = ProbeRecord<AbstractUserData, kEpisodesKind>;
using ProbeCharacter = ProbeRecord<AbstractUserData, kCharactersKind>;
using ProbeNote = ProbeRecord<EpisodeDependentUserData, kNotesKind>;

template <class T>
AbstractUserData* NewProbe() {
    return new T;
}

// Loads the model the way the data controller does, over fixture content,
// with a fresh temporary writable folder per test.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/game_data_test.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        auto& files = engine::FileUtils::shared();
        saved_search_paths_ = files.searchPaths();
        saved_writable_path_ = files.writablePath();
        UseContent("content");
        files.setWritablePath(dir_);
        ProbeCounters::Reset();
    }

    void TearDown() override {
        Unload();
        auto& files = engine::FileUtils::shared();
        files.setSearchPaths(saved_search_paths_);
        files.setWritablePath(saved_writable_path_);
        files.setPopupNotify(true);
        const std::string command = "chmod -R u+w " + dir_ + " 2>/dev/null; rm -rf " + dir_;
        (void)system(command.c_str());
    }

    void UseContent(const std::string& folder) {
        engine::FileUtils::shared().setSearchPaths({FixturePath(folder)});
    }

    std::string SavePath() const { return dir_ + "/saved_user_data.json"; }
    void PutSave(const std::string& fixture) {
        WriteFile(SavePath(), ReadFile(FixturePath("saves/" + fixture)));
    }

    // Probe classes for three kinds: player-wide episodes and characters,
    // per-episode notes.
    static engine::RefPtr<UserDataFactory> ProbeFactory() {
        auto factory = engine::RefPtr<UserDataFactory>::adopt(new UserDataFactory);
        factory->RegisterKind(kEpisodesKind, &NewProbe<ProbeEpisode>);
        factory->RegisterKind(kCharactersKind, &NewProbe<ProbeCharacter>);
        factory->RegisterKind(kNotesKind, &NewProbe<ProbeNote>);
        return factory;
    }

    ModelManager* Load() {
        model_ = engine::RefPtr<ModelManager>::adopt(new ModelManager);
        model_->set_user_data_factory(ProbeFactory().get());
        model_->set_sound_preloader([this](const char* name) { preloaded_.push_back(name); });
        GameDataAccess::set_model(model_.get());
        model_->init();
        auto locale = engine::RefPtr<LocaleManager>::adopt(new LocaleManager);
        locale->initWithLocaleData(model_->storage()->locale_data());
        GameDataAccess::set_locale_manager(locale.get());
        return model_.get();
    }

    // Everything a process restart loses: the model, the published services,
    // the current episode key and the objects of the frame.
    void Unload() {
        model_.reset();
        GameDataAccess::Reset();
        EpisodeDependentUserData::SetEpisodeKey(nullptr);
        engine::AutoreleasePool::drainMain();
    }

    ModelManager* model() const { return model_.get(); }
    User* user() const { return model_->user(); }

    // The save dictionary as compact JSON.
    std::string SaveText() const { return JsonParser::writeFromObject(model_->storage()->save_data()); }

    testing_support::PlatformCapture capture_;
    std::string dir_;
    std::vector<std::string> preloaded_;

private:
    engine::RefPtr<ModelManager> model_;
    std::vector<std::string> saved_search_paths_;
    std::string saved_writable_path_;
};

}  // namespace game_data_testing
