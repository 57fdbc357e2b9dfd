// The demo episode played from a new game to its end without screens, once
// straight through and once with the process ended and the game reloaded
// from its save file after every step that wrote it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryDriver.h"
#include "support/story/StoryEnvironment.h"

using testing_support::CanonicalJson;
using testing_support::StoryDriver;
using testing_support::StoryEnvironment;

namespace {

struct PlayResult {
    std::string save;  // the save file at the end
    std::vector<std::string> transcript;
    std::vector<std::string> shown;
    std::vector<std::string> banners;
    testing_support::RecordingAnalyticsBridge::Calls analytics;
    std::vector<DataController::useItemType> use_codes;
    int restarts = 0;
    bool open_garden_after_wrong_answer = false;
    std::vector<std::string> failed_checks;
};

// The walkthrough: the tutorial's inputs (mode buttons, an item, the
// movement list, the fold button, the notebook, the bag and the collection
// hub), both places' touches, moves, the bag, a wrong answer first, three
// puzzle trips and the final dialogue.
PlayResult Play(bool restarts) {
    testing_support::PlatformCapture capture;
    StoryEnvironment environment(CONTENT_SOURCE_DIR);
    auto driver = engine::RefPtr<StoryDriver>::adopt(new StoryDriver(environment, restarts));
    driver->SetAnswers("qu_culprit", {0});  // the tea room's owner: wrong
    driver->SetAnswers("qu_photo", {0});    // right at once
    driver->SetPuzzlePlay("p_quiz_1", {10, true, false, true, false});
    driver->SetPuzzlePlay("p_maze_1", {6, false, true, false, false});
    driver->SetPuzzlePlay("p_shuffle_1", {9, false, false, false, true});

    PlayResult result;
    driver->NewGame("ep_1");
    driver->PressInterview();
    driver->PressSearch();
    driver->TouchItem("it_umbrella");
    // The tutorial sends the player to the garden first.
    driver->MoveTo("pl_garden");
    if (UserEvent* event = environment.Event("ev_2_enter_garden"))
        result.open_garden_after_wrong_answer = !event->is_completed();
    driver->MoveTo("pl_tearoom");
    result.use_codes.push_back(driver->UseItem("it_letter"));
    driver->PressSearch();
    driver->TouchItem("it_teacup");
    driver->PressSearch();
    driver->TouchItem("it_teacup");
    driver->MoveTo("pl_garden");
    driver->PressSearch();
    driver->TouchItem("it_flowerpot");
    driver->TouchItem("it_key");
    // The top menu's tutorial: unfold, the notebook, then the bag.
    driver->PressFold();
    driver->OpenNotebook();
    result.use_codes.push_back(driver->UseItem("it_key"));
    driver->MoveTo("pl_attic");
    driver->PressSearch();
    result.use_codes.push_back(driver->UseItem("it_letter"));
    driver->TouchItem("it_clock");
    driver->PressSearch();
    driver->TouchItem("it_frame");
    result.use_codes.push_back(driver->UseItem("it_key"));
    // The collection's tutorial: the hub, its three buttons, its close.
    driver->OpenCollection();
    for (int input = kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE; input <= kPM_TUTORIAL_INPUT_COLLECTION_CLOSE;
         ++input)
        driver->PressCollectionHub(input);
    driver->PressInterview();
    EXPECT_TRUE(driver->episode_complete());
    driver->ReadNewspaper();
    driver->OpenAchievementBoard();
    driver->CollectBanners();

    result.save = environment.ReadSaveFile();
    result.transcript = driver->transcript();
    result.shown = driver->shown();
    result.banners = driver->banners();
    result.analytics = environment.analytics();
    result.restarts = driver->restarts();
    result.failed_checks = capture.assertTexts();
    return result;
}

engine::Dictionary* Dic(engine::Dictionary* dic, const char* key) {
    return dic ? engine::as<engine::Dictionary>(dic->objectForKey(key)) : nullptr;
}

int Int(engine::Dictionary* dic, const char* key) {
    auto* value = dic ? engine::as<engine::Integer>(dic->objectForKey(key)) : nullptr;
    return value ? value->getValue() : -1;
}

std::vector<std::string> Texts(engine::Dictionary* dic, const char* key) {
    std::vector<std::string> texts;
    auto* array = dic ? engine::as<engine::Array>(dic->objectForKey(key)) : nullptr;
    if (!array) return texts;
    for (engine::Ref* element : *array)
        if (auto* text = engine::as<engine::String>(element)) texts.push_back(text->str());
    return texts;
}

// The save's content with what a restart cannot keep taken out: the times
// of the clears (only whether there is one) and the finished tutorial steps
// (a restart ends a running tutorial, so its steps are never passed).
std::string ComparableSave(const std::string& text) {
    engine::Dictionary* save = JsonParser::parseToDictionary(text.c_str(), text.size());
    if (!save) return "";
    for (const char* kind : {"user_episodes", "user_puzzles"}) {
        engine::Dictionary* records = Dic(save, kind);
        if (!records) continue;
        records->forEach([](const std::string&, engine::Ref* value) {
            auto* record = engine::as<engine::Dictionary>(value);
            if (record && Int(record, "clear_time") > 0)
                record->setObject(engine::Integer::create(1), "clear_time");
        });
    }
    if (engine::Dictionary* player = Dic(Dic(save, "users"), "user_entity_id"))
        player->removeObjectForKey("complete_tutorials");
    return CanonicalJson(JsonParser::writeFromObject(save));
}

class DemoStoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        straight_ = new PlayResult(Play(false));
        restarted_ = new PlayResult(Play(true));
    }
    static void TearDownTestSuite() {
        delete straight_;
        delete restarted_;
        straight_ = restarted_ = nullptr;
    }

    static PlayResult* straight_;
    static PlayResult* restarted_;
};

PlayResult* DemoStoryTest::straight_ = nullptr;
PlayResult* DemoStoryTest::restarted_ = nullptr;

TEST_F(DemoStoryTest, PlaysToTheEndWithoutAFailedCheck) {
    for (const PlayResult* run : {straight_, restarted_}) {
        EXPECT_TRUE(run->failed_checks.empty()) << run->failed_checks.front();
        EXPECT_EQ(run->use_codes, (std::vector<DataController::useItemType>{
                                      DataController::kUseItemInvalidItem, DataController::kUseItemNotHere,
                                      DataController::kUseItemInvalidItem, DataController::kUseItemFound}));
    }
    // A continue enters the garden again, which brings the question back: so
    // only the straight run still has it open.
    EXPECT_TRUE(straight_->open_garden_after_wrong_answer);
}

TEST_F(DemoStoryTest, ShowsEveryLineAndPresentationInOrder) {
    const std::vector<std::string>& lines = straight_->transcript;
    const std::vector<std::string> expected = {
        "sc_1_intro_1",       "sc_1_intro_2",       "sc_1_intro_3",  "sc_1_min_1",        "sc_1_min_2",
        "sc_1_umbrella_1",    "sc_1_umbrella_2",    "sc_1_clue_1",   "sc_1_clue_2",       "sc_1_hint_1",
        "sc_1_gate_1",        "sc_2_garden_1",      "sc_2_garden_2", "sc_2_wrong_min_1",  "sc_2_wrong_min_2",
        "sc_1_teacup_1",      "sc_1_teacup_1",      "sc_2_garden_1", "sc_2_garden_2",     "sc_2_right_1",
        "sc_2_right_2",       "sc_2_attic_1",       "sc_2_clock_1",  "sc_2_frame_fail_1", "sc_2_frame_1",
        "sc_2_photo_right_1", "sc_2_photo_right_2", "sc_2_final_1",  "sc_2_final_2",      "sc_2_final_3"};
    EXPECT_EQ(lines, expected);
    const std::vector<std::string> shown = {"prologue:prologue_ep_1",  "new_character:ch_hana",
                                            "new_character:ch_min",    "notebook:nt_invitation",
                                            "item:it_letter",          "unlock:pl_garden",
                                            "unlock:pl_study",         "move:pl_garden",          "new_character:ch_yun",
                                            "question:qu_culprit:0",   "default:sc_1_tearoom_idle",
                                            "new_character:ch_yun",    "question:qu_culprit:1",
                                            "reveal:it_key_thumb.png", "puzzle:p_quiz_1",
                                            "unlock:pl_attic",         "unlock:pl_workshop",
                                            "unlock:pl_cellar",        "notebook:nt_flowerpot",
                                            "puzzle:p_maze_1",         "gave_up:p_shuffle_1",
                                            "item:it_photo",           "article:ar_ep_1",
                                            "question:qu_photo:0"};
    EXPECT_EQ(straight_->shown, shown);
}

TEST_F(DemoStoryTest, RestartsAfterEveryWrittenStepReachTheSameEnd) {
    EXPECT_GT(restarted_->restarts, 30);
    EXPECT_EQ(ComparableSave(restarted_->save), ComparableSave(straight_->save));
    EXPECT_EQ(restarted_->banners, straight_->banners);
}

TEST_F(DemoStoryTest, SaveFileHoldsTheClearedEpisode) {
    for (const PlayResult* run : {straight_, restarted_}) {
        engine::Dictionary* save = JsonParser::parseToDictionary(run->save.c_str(), run->save.size());
        ASSERT_NE(save, nullptr);
        engine::Dictionary* episode = Dic(Dic(save, "user_episodes"), "ep_1_entity_id");
        EXPECT_EQ(Int(episode, "is_complete"), 1);
        EXPECT_GT(Int(episode, "clear_time"), 0);
        EXPECT_EQ(Texts(episode, "user_items"),
                  (std::vector<std::string>{"ep_1_it_letter_entity_id", "ep_1_it_photo_entity_id"}));
        EXPECT_EQ(Texts(episode, "user_notes"), (std::vector<std::string>{"ep_1_nt_flowerpot_entity_id"}));
        EXPECT_EQ(Int(Dic(Dic(save, "user_items"), "ep_1_it_box_entity_id"), "state"), 2);

        engine::Dictionary* player = Dic(Dic(save, "users"), "user_entity_id");
        EXPECT_EQ(Int(player, "game_cash"), 2000 - 10 - 20);  // the demo's starting ink less a hint and an answer
        EXPECT_EQ(Texts(player, "perfect_puzzles"), (std::vector<std::string>{"p_quiz_1"}));
        EXPECT_EQ(Texts(player, "hidden_puzzles"), (std::vector<std::string>{"p_maze_1"}));
        EXPECT_EQ(Texts(player, "perfect_questions"), (std::vector<std::string>{"qu_photo"}));
        EXPECT_EQ(Texts(player, "hidden_scripts"),
                  (std::vector<std::string>{"sc_1_intro_3", "sc_2_clock_1", "sc_2_final_3"}));
        EXPECT_EQ(Int(player, "buy_hint"), 1);
        EXPECT_EQ(Int(player, "buy_pass"), 1);
        EXPECT_EQ(Int(player, "share_puzzle"), 1);
        EXPECT_EQ(Int(player, "played_episode"), 1);
        // One goal reached in every category, two of the hidden lines.
        std::vector<int> grades;
        auto* stored = engine::as<engine::Array>(player->objectForKey("achievement_grades"));
        ASSERT_NE(stored, nullptr);
        for (engine::Ref* grade : *stored) grades.push_back(engine::as<engine::Integer>(grade)->getValue());
        EXPECT_EQ(grades, (std::vector<int>{1, 1, 1, 1, 1, 2, 1, 1}));
    }
    // Only a straight run passes the tutorial's steps.
    engine::Dictionary* save = JsonParser::parseToDictionary(straight_->save.c_str(), straight_->save.size());
    EXPECT_EQ(Texts(Dic(Dic(save, "users"), "user_entity_id"), "complete_tutorials"),
              (std::vector<std::string>{"tu_1_talk", "tu_1_search", "tu_1_item", "tu_2_move", "tu_2_place",
                                        "tu_3_fold", "tu_3_note", "tu_3_bag", "tu_4_collection",
                                        "tu_4_puzzle", "tu_4_character", "tu_4_achievement", "tu_4_close"}));
}

TEST_F(DemoStoryTest, NextEpisodeOpensOnceTheFirstIsCleared) {
    testing_support::PlatformCapture capture;
    StoryEnvironment environment(CONTENT_SOURCE_DIR);
    // A fresh game: the second episode is locked.
    for (engine::Ref* element : *environment.data()->GetEpisodeList()) {
        auto* episode = engine::as<UserEpisode>(element);
        EXPECT_EQ(episode->IsOpen(), episode->GetOrder() == 1);
    }
    environment.Unload();
    testing_support::WriteTextFile(environment.SavePath(), straight_->save);
    for (engine::Ref* element : *environment.data()->GetEpisodeList())
        EXPECT_TRUE(engine::as<UserEpisode>(element)->IsOpen());
}

TEST_F(DemoStoryTest, BannersForEveryCategoryReached) {
    const std::vector<std::string> expected = {
        "acvm_noti_06_01.png 1단계를 달성했습니다!",  // the first hidden line
        "acvm_noti_05_01.png 1단계를 달성했습니다!",  // the quiz: a hint bought,
        "acvm_noti_08_01.png 1단계를 달성했습니다!",  // shared,
        "acvm_noti_01_01.png 1단계를 달성했습니다!",  // at full score
        "acvm_noti_07_01.png 1단계를 달성했습니다!",  // the maze: its answer bought,
        "acvm_noti_02_01.png 1단계를 달성했습니다!",  // a hidden puzzle
        "acvm_noti_04_01.png 1단계를 달성했습니다!",  // the photo question right at once
        "acvm_noti_06_02.png 2단계를 달성했습니다!",  // the third hidden line
        "acvm_noti_03_01.png 1단계를 달성했습니다!",  // the newspaper: an episode cleared
    };
    EXPECT_EQ(straight_->banners, expected);
}

TEST_F(DemoStoryTest, AnalyticsReportTheNewGameAndItsEnd) {
    for (const PlayResult* run : {straight_, restarted_}) {
        std::vector<std::string> events;
        for (const auto& call : run->analytics) {
            std::string event = call.kind + ":" + call.name;
            for (const auto& [name, value] : call.parameters) event += " " + name + "=" + value;
            if (call.kind == "log_event") events.push_back(event);
        }
        EXPECT_EQ(events,
                  (std::vector<std::string>{"log_event:ep1_new_game new=1", "log_event:ep1_new_game"}));
    }
}

}  // namespace
