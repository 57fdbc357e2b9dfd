#pragma once

// The story engine over small fixture content (tests/fixtures/story_engine)
// whose episode ep_a starts with the mission ms_a1; tests list further
// events of the content in the current mission or the episode as they need.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/base/Array.h"
#include "engine/director/Director.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/article_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryEnvironment.h"
#include "utils/velto_notificator.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/episode/result/layer/episode_result_layer.h"

class StoryEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_ = std::make_unique<testing_support::StoryEnvironment>(std::string(TEST_FIXTURES_DIR) +
                                                                           "/story_engine");
    }
    void TearDown() override { environment_.reset(); }

    DataController* data() const { return environment_->data(); }
    ModelManager* model() const { return data()->model(); }
    testing_support::StoryEnvironment& environment() const { return *environment_; }
    UserEpisode* episode() const { return environment_->Episode(); }
    UserMission* mission() const { return environment_->Mission(); }

    static std::string Id(const char* kind, const char* key) {
        return testing_support::StoryEnvironment::IdOf(kind, key);
    }
    std::string EpisodeId(const char* key) const { return Id(UserEpisode::kKind, key); }
    std::string ItemId(const char* key) const { return Id(UserItem::kKind, key); }
    std::string PlaceId(const char* key) const { return Id(UserPlace::kKind, key); }

    // A new game of ep_a: its first mission current, nothing played.
    void StartEpisodeA() {
        data()->ReStartEpisode(EpisodeId("ep_a").c_str());
        capture_.clear();
    }

    UserEvent* Event(const char* key) const { return environment_->Event(key); }
    UserAction* Action(const char* key) const { return environment_->Action(key); }
    // The action record of the key, made with its chain when missing.
    UserAction* Make(const char* key) const { return data()->FindUserActionByActionKey(key); }
    // The event listed in the current mission (made when missing).
    UserEvent* List(const char* key) const {
        mission()->AddEventEntityIdToUserEventsBySystemKey(key);
        return Event(key);
    }
    // The event carried in the episode's list of open events.
    UserEvent* Carry(const char* key) const {
        UserEvent* event = Event(key);
        if (!event)
            event = engine::as<UserEvent>(model()->LoadUserDataByParentKeyBySystemKey(UserEvent::kKind, key));
        episode()->AddUserEventEntityId(event->entity_id());
        return event;
    }
    UserAction* Run(UserAction* action) const { return data()->ExcuteActionByUserAction(action); }
    // Every step of a chain run at once (no dialogue in it).
    void RunChain(UserAction* action) const {
        for (int guard = 0; action && guard < 50; ++guard) action = Run(action);
    }
    std::string CurAction() const {
        const char* id = episode()->cur_action();
        return id ? id : "";
    }
    std::size_t Checks() const { return capture_.assertTexts().size(); }
    // The newspaper of that article is the scene about to run.
    static void ExpectNewspaperOf(const char* article_key) {
        auto* scene = dynamic_cast<EpisodeResultScene*>(engine::Director::shared().getNextScene());
        ASSERT_NE(scene, nullptr) << "no newspaper";
        ASSERT_NE(scene->result_layer()->article(), nullptr);
        EXPECT_STREQ(scene->result_layer()->article()->system_key(), article_key);
    }
    // Queued banners as "picture message".
    std::vector<std::string> Banners() const {
        std::vector<std::string> banners;
        for (engine::Ref* element : *VeltoNotificator::SharedNotificator()->cached_notifications()) {
            auto* banner = engine::as<VeltoNotificatorData>(element);
            banners.push_back(banner->image() + " " + banner->message());
        }
        return banners;
    }
    static bool Lists(engine::Array* ids, const std::string& id) {
        for (engine::Ref* element : *ids)
            if (engine::as<engine::String>(element)->str() == id) return true;
        return false;
    }
    static std::size_t CountOf(engine::Array* ids, const std::string& id) {
        std::size_t count = 0;
        for (engine::Ref* element : *ids) count += engine::as<engine::String>(element)->str() == id;
        return count;
    }

    testing_support::PlatformCapture capture_;
    std::unique_ptr<testing_support::StoryEnvironment> environment_;
};
