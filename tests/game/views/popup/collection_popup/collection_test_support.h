#pragma once

// The collections and the achievement board on a plain game scene, over
// the demo content or a changed copy of it, with the player's progress set
// on the records.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "model/user/user_character.h"
#include "model/user/user_puzzle.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"

namespace collection_testing {

inline engine::Dictionary* Dic(engine::Dictionary* parent, const char* key) {
    return parent ? engine::as<engine::Dictionary>(parent->objectForKey(key)) : nullptr;
}

inline engine::Array* IntArray(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int v : values) array->addObject(engine::Integer::create(v));
    return array;
}

// A static record from its members.
inline engine::Dictionary* Record(const char* key,
                                  std::initializer_list<std::pair<const char*, engine::Ref*>> members) {
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create(key), "system_key");
    for (const auto& [name, value] : members) record->setObject(value, name);
    return record;
}

// The achievement record of category c under "acvm_<c>".
inline engine::Dictionary* Achievement(int category, std::initializer_list<int> goals,
                                       const char* key = nullptr) {
    const std::string name = key ? key : "acvm_" + std::to_string(category);
    return Record(name.c_str(), {{"category", engine::Integer::create(category)}, {"goal_num", IntArray(goals)}});
}

inline engine::Dictionary* Character(const char* key, bool pictures = true) {
    return Record(key, {{"image_idx", IntArray({1})},
                        {"image_exists", engine::Integer::create(pictures ? 1 : 0)},
                        {"eyes_y", engine::Integer::create(300)},
                        {"mouth_y", engine::Integer::create(250)},
                        {"eye_anim", IntArray({1})},
                        {"mouth_anim", IntArray({1})}});
}

// Counts the rewrites of the save file in a folder: each one makes a
// temporary file and renames it onto the file's name. The creations are
// watched too: the kernel merges identical events that follow each other
// unread, and they keep the renames apart.
class SaveWatch {
public:
    explicit SaveWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~SaveWatch() {
        if (fd_ >= 0) close(fd_);
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    bool ok() const { return fd_ >= 0; }
    // The rewrites since the last call.
    int Writes() {
        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len &&
                    std::strcmp(event->name, "saved_user_data.json") == 0)
                    ++writes;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

private:
    int fd_;
};

class CollectionTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }

    // The demo content changed by edit (nothing: as it is) becomes the
    // game's, the game data loads and a plain game scene runs.
    void Start(const std::function<void(engine::Dictionary* data)>& edit = nullptr) {
        if (edit) {
            std::ifstream in(std::string(CONTENT_SOURCE_DIR) + "/velto_data.json", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string json = text.str();
            engine::RefPtr<engine::Dictionary> data(JsonParser::parseToDictionary(json.c_str(), json.size()));
            ASSERT_TRUE(data);
            edit(data.get());
            std::ofstream(h().WritablePath() + "pictures/velto_data.json", std::ios::binary)
                << JsonParser::writeFromObject(data.get());
        }
        ASSERT_NE(DataController::SharedController()->model(), nullptr);
        scene_ = BaseScene::create();
        h().Run(scene_);
    }

    // Replaces a category of the static data with these records, in order.
    static void SetCategory(engine::Dictionary* data, const char* category,
                            const std::vector<engine::Dictionary*>& records) {
        engine::Dictionary* replaced = engine::Dictionary::create();
        for (engine::Dictionary* record : records)
            replaced->setObject(record, engine::as<engine::String>(record->objectForKey("system_key"))->str());
        data->setObject(replaced, category);
    }

    ModelManager* model() const { return DataController::SharedController()->model(); }
    User* user() const { return model()->user(); }
    const char* Text(const char* group, const char* key) const {
        return DataController::SharedController()->locale_manager()->LocaledStr(group, key);
    }

    // Opened as its openers do: blocking and shown alone.
    template <class Popup>
    Popup* Open() {
        auto* popup = new Popup;
        popup->InitWithDelegate(nullptr);
        popup->OpenPopup(true, true);
        popup->release();
        h().StepFrames(1);
        return popup;
    }

    engine::Array* Stack() const { return scene_->popup_controller()->popups(); }
    BasePopup* Top() const {
        return Stack()->count() ? engine::as<BasePopup>(Stack()->lastObject()) : nullptr;
    }
    // On the stack and on the screen.
    static bool Shown(const BasePopup* popup) { return popup && popup->isRunning(); }

    UserPuzzle* Puzzle(const char* key) const {
        return engine::as<UserPuzzle>(model()->FindUserDataByParentKeyBySystemKey(UserPuzzle::kKind, key));
    }
    void Play(const char* key, long clear_time, unsigned int score) {
        UserPuzzle* puzzle = Puzzle(key);
        ASSERT_NE(puzzle, nullptr) << key;
        puzzle->set_clear_time(clear_time, true);
        puzzle->set_score(score, true);
    }
    UserCharacter* Meet(const char* key, std::initializer_list<int> portraits = {1}) {
        auto* character =
            engine::as<UserCharacter>(model()->LoadUserDataByParentKeyBySystemKey(UserCharacter::kKind, key));
        EXPECT_NE(character, nullptr) << key;
        if (!character) return nullptr;
        for (int n : portraits) character->AddImageNo(n);
        character->Sync();
        return character;
    }

    // Whether the sprite shows the picture file.
    static bool ShowsPicture(const engine::Node* node, const char* file) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == engine::TextureCache::shared().addImage(file);
    }

    std::vector<std::string> Asserts() const { return const_cast<CollectionTest*>(this)->h().AssertTexts(); }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
};

}  // namespace collection_testing
