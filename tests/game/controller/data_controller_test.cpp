/*
 * Tests the data controller as a shared object and as the keeper of the save: loading and purging,
 * badge notifications, cash limits, bag order, and an episode's state across replays and restarts.
 * The episode tests drive the story with RunChain and then look at analytics calls, counters or
 * the save file. Where a test must tell a written change from one held only in memory, it removes
 * the file first, reads it back, or restarts the environment.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/NotificationCenter.h"
#include "manager/model_manager/game_data_access.h"
#include "model/user/User.h"
#include "story_engine_fixture.h"
#include "support/story/StoryDriver.h"

namespace {

using DataControllerTest = StoryEngineTest;

// A sound backend whose preloading, which runs inside the data load, asks
// for the data controller.
class ReentrantAudio : public engine::RecordingAudioBackend {
public:
    // Asking here enters SharedController again while the outer call is still loading; the answer
    // is recorded before the base backend does its own work.
    void preloadEffect(const std::string& file) override {
        seen.push_back(DataController::SharedController());
        engine::RecordingAudioBackend::preloadEffect(file);
    }
    std::vector<DataController*> seen;
};

TEST_F(DataControllerTest, CallsDuringTheLoadReachTheInstanceBeingLoaded) {
    auto audio = std::make_unique<ReentrantAudio>();
    // Ownership moves to the engine on the next line, so a plain pointer is kept for reading what
    // the probe saw.
    ReentrantAudio* probe = audio.get();
    std::unique_ptr<engine::AudioBackend> recording = engine::setSharedAudioBackend(std::move(audio));
    DataController* controller = DataController::SharedController();
    // With an empty list the loop below would pass without having compared anything.
    ASSERT_FALSE(probe->seen.empty());
    for (DataController* seen : probe->seen) EXPECT_EQ(seen, controller);
    EXPECT_EQ(GameDataAccess::model(), controller->model());
    ASSERT_NE(controller->model()->user(), nullptr);
    EXPECT_EQ(controller->GetGameCash(), 20);
    environment().Unload();
    // The call returns the backend it replaces. That result is dropped, so the probe is destroyed
    // here and must not be read afterwards.
    engine::setSharedAudioBackend(std::move(recording));
}

// Counts deliveries of one notification. It derives from engine::Ref so that a RefPtr can hold it
// and the center can take it as an observer.
struct FoldCounter : engine::Ref {
    void OnFold(engine::Ref*) { ++folds; }
    int folds = 0;
};

TEST_F(DataControllerTest, NewThingsMarkTheirBadgeAndFoldTheTopMenu) {
    data();
    auto counter = engine::RefPtr<FoldCounter>::adopt(new FoldCounter);
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(counter.get(), engine::objectHandler(&FoldCounter::OnFold),
                       "noti_fold_top_menu_layer");
    EXPECT_FALSE(data()->is_new_collection());
    center.postNotification("new_in_achievement");
    center.postNotification("new_in_achievement");
    EXPECT_TRUE(data()->is_new_collection());
    EXPECT_FALSE(data()->is_new_bag());
    center.postNotification("new_in_bag");
    EXPECT_TRUE(data()->is_new_bag());
    // Two achievement posts and one bag post give 3: a repeated post folds the menu again although
    // its flag is already set.
    EXPECT_EQ(counter->folds, 3);
    // The center is shared beyond this test, so the counter is taken out before it goes out of
    // scope.
    center.removeAllObservers(counter.get());
}

TEST_F(DataControllerTest, PurgedControllerLeavesNothingPublished) {
    data();
    DataController::PurgeController();
    EXPECT_EQ(GameDataAccess::model(), nullptr);
    EXPECT_EQ(GameDataAccess::locale_manager(), nullptr);
    // Posted after the purge to show that no handler of the purged controller is still registered;
    // the next line then needs a working controller again.
    engine::NotificationCenter::shared().postNotification("new_in_achievement");
    EXPECT_NE(data()->model(), nullptr);
}

// One balance change: where it starts, its direction and amount, whether it must be accepted, and
// the balance afterwards. In a refused row the end equals the start.
struct CashCase {
    int start;
    bool increase;
    unsigned int amount;
    bool changed;
    int end;
};

TEST_F(DataControllerTest, GameCashNeverLeavesItsRange) {
    // The balance stays within 0 and INT_MAX, and a change that would pass either end is refused
    // whole, not clamped: 20 minus 30 leaves 20, not 0. UINT_MAX read as a signed int would be -1
    // and turn an increase of 20 into 19, so it must be refused too. Adding INT_MAX - 20 to 20
    // lands exactly on the limit and is accepted.
    const CashCase cases[] = {
        {20, false, 30, false, 20},
        {30, false, 30, true, 0},
        {20, true, 5, true, 25},
        {20, true, UINT_MAX, false, 20},
        {20, false, UINT_MAX, false, 20},
        {20, true, static_cast<unsigned int>(INT_MAX) - 20, true, INT_MAX},
        {INT_MAX, true, 1, false, INT_MAX},
    };
    for (const CashCase& c : cases) {
        data()->SetGameCash(c.start);
        // Removed after the start balance is set, so that whatever the file holds later was
        // written by the change under test.
        std::remove(environment().SavePath().c_str());
        const bool changed = c.increase ? data()->IncreaseCash(c.amount) : data()->DecreaseCash(c.amount);
        EXPECT_EQ(changed, c.changed) << c.start << " " << c.amount;
        EXPECT_EQ(data()->GetGameCash(), c.end) << c.start << " " << c.amount;
        // A change is written at once; a refused one is not.
        EXPECT_EQ(!environment().ReadSaveFile().empty(), c.changed) << c.start << " " << c.amount;
    }
}

TEST_F(DataControllerTest, BagListsTheNewestFirst) {
    StartEpisodeA();
    for (const char* key : {"it_coin", "it_map", "it_lamp"}) episode()->AddUserItemBySystemKey(key);
    std::vector<std::string> keys;
    for (engine::Ref* item : *data()->GetBagItemList())
        keys.push_back(engine::as<UserItem>(item)->system_key());
    EXPECT_EQ(keys, (std::vector<std::string>{"it_lamp", "it_map", "it_coin"}));
}

// Plays through ep_a in two stages that build on each other: IntoSecondMission expects a freshly
// started episode, and ToTheEnd expects the second mission to be current.
class EpisodePlayTest : public StoryEngineTest {
protected:
    // Plays ep_a into its second mission, then to its end.
    void IntoSecondMission() {
        RunChain(data()->MoveToPlace(PlaceId("pl_a").c_str(), false));
        RunChain(data()->TouchItem(ItemId("it_lamp").c_str()));
        RunChain(data()->TouchItem(ItemId("it_bell").c_str()));
        ASSERT_STREQ(mission()->system_key(), "ms_a2");
    }
    void ToTheEnd() {
        RunChain(data()->TouchPlace(PlaceId("pl_a").c_str()));
        ASSERT_TRUE(episode()->is_complete());
    }
    // Searches from the newest call back. The end of an episode logs the same name without
    // parameters, so those calls are passed over; an empty string means none was found.
    std::string LastNewGameParameter() const {
        const auto& calls = environment().analytics();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->name == "ep1_new_game" && !call->parameters.empty())
                return call->parameters.front().first + "=" + call->parameters.front().second;
        return "";
    }
};

TEST_F(EpisodePlayTest, NewGameReportsTheStateItLeaves) {
    StartEpisodeA();
    EXPECT_EQ(LastNewGameParameter(), "new=1");
    // Nothing was played since the first start, so the episode left behind still counts as new.
    StartEpisodeA();
    EXPECT_EQ(LastNewGameParameter(), "new=1");
    IntoSecondMission();
    StartEpisodeA();
    EXPECT_EQ(LastNewGameParameter(), "ing=1");
    IntoSecondMission();
    ToTheEnd();
    StartEpisodeA();
    EXPECT_EQ(LastNewGameParameter(), "done=1");
}

TEST_F(EpisodePlayTest, ContinuingACompleteEpisodeShowsItsNewspaperAgain) {
    StartEpisodeA();
    IntoSecondMission();
    ToTheEnd();
    const std::string save = environment().ReadSaveFile();
    environment().Restart();
    // Drops what was captured when the episode ended, so that the newspaper checked next comes
    // from the continue.
    capture_.clear();
    data()->ContinueEpisode(EpisodeId("ep_a").c_str());
    ExpectNewspaperOf("ar_a");
    EXPECT_TRUE(episode()->is_complete());
    data()->Save();
    EXPECT_EQ(testing_support::CanonicalJson(environment().ReadSaveFile()),
              testing_support::CanonicalJson(save));
}

TEST_F(EpisodePlayTest, RestartedEpisodeStaysClearedOnce) {
    unsigned int complete = 9, cleared = 9;
    data()->GetClearedEpisodeNum(complete, cleared);
    EXPECT_EQ(complete, 0u);
    EXPECT_EQ(cleared, 0u);
    StartEpisodeA();
    IntoSecondMission();
    ToTheEnd();
    data()->GetClearedEpisodeNum(complete, cleared);
    EXPECT_EQ(complete, 1u);
    EXPECT_EQ(cleared, 1u);
    StartEpisodeA();
    data()->GetClearedEpisodeNum(complete, cleared);
    // The two numbers part ways on a restart: the first follows the present state and falls back
    // to 0, the second keeps the earlier clear and stays 1.
    EXPECT_EQ(complete, 0u);
    EXPECT_EQ(cleared, 1u);
    // The next episode stays open.
    auto* next = engine::as<UserEpisode>(
        model()->FindUserDataByParentKeyByEntityId(UserEpisode::kKind, EpisodeId("ep_b").c_str()));
    EXPECT_TRUE(next->IsOpen());
}

TEST_F(EpisodePlayTest, ANewMissionIsListedInTheFileTheMomentItStarts) {
    // A process ended right after a mission starts finds it in its episode.
    auto listed_in_file = [&](const char* mission_key) {
        // Follows the save file on disk, not the model, from user_episodes to ep_a and its
        // user_missions. A level that is absent makes the answer false.
        auto* saved = JsonParser::parseToDictionary(environment().ReadSaveFile().c_str());
        auto* episodes =
            saved ? engine::as<engine::Dictionary>(saved->objectForKey("user_episodes")) : nullptr;
        auto* entry =
            episodes ? engine::as<engine::Dictionary>(episodes->objectForKey(EpisodeId("ep_a"))) : nullptr;
        auto* missions = entry ? engine::as<engine::Array>(entry->objectForKey("user_missions")) : nullptr;
        return missions && Lists(missions, Id(UserMission::kKind, mission_key));
    };
    StartEpisodeA();
    EXPECT_TRUE(listed_in_file("ms_a1"));
    RunChain(data()->MoveToPlace(PlaceId("pl_a").c_str(), false));
    RunChain(data()->TouchItem(ItemId("it_lamp").c_str()));
    // The step that completes the mission is closed the way the dialogue
    // closes its lines, without the executor's own save after it.
    mission()->AddEventEntityIdToUserEventsBySystemKey("ev_once");
    data()->CompleteEventByAction(data()->TouchItem(ItemId("it_bell").c_str()));
    ASSERT_STREQ(mission()->system_key(), "ms_a2");
    EXPECT_TRUE(listed_in_file("ms_a2"));
}

TEST_F(DataControllerTest, ReviewFlagIsWrittenAtOnce) {
    EXPECT_FALSE(data()->IsCompleteReview());
    data()->SetCompleteReview();
    // No Save call comes before the restart, so the flag can only survive if setting it wrote the
    // file.
    environment().Restart();
    EXPECT_TRUE(data()->IsCompleteReview());
}

}  // namespace
