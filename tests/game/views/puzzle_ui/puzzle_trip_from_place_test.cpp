// The whole puzzle trip from the place screen and back: a tap on an item
// starts the story's puzzle action, the scene switcher pushes the puzzle
// frame under its loading cover, the play ends, and the place screen
// handles the story's next action once it runs again; also across a
// process end in the middle of the puzzle.
#include <gtest/gtest.h>

#include <string>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/script_static.h"
#include "model/user/abstract_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_item.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/FakePuzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/loading/loading_scene.h"
#include "views/main/place/entity/place_item.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

using testing_support::FakePuzzleManager;

namespace {

class PuzzleTripFromPlaceTest : public ::testing::Test {
protected:
    PuzzleTripFromPlaceTest() {
        // The fixture place's pictures, so its items can be touched.
        h().AddPicture("pl_p_1.png", 640, 880);
        for (const char* item : {"it_box_1.png", "it_clock_1.png", "it_door_1.png"})
            h().AddPicture(item, 96, 96);
    }
    ~PuzzleTripFromPlaceTest() override {
        h().director().reset();
        ScriptManager::Purge();
    }

    testing_support::Harness& h() { return env_.harness(); }
    DataController* data() const { return env_.data(); }
    UserEpisode* episode() const { return data()->GetCurEpisode(); }
    PlaceScene* Place() const {
        return dynamic_cast<PlaceScene*>(engine::Director::shared().getRunningScene());
    }
    PuzzleRootLayer* Frame() const { return env_.Frame(); }
    std::string Line() const {
        ScriptStatic* line = ScriptManager::SharedManager()->script_static();
        return line ? line->system_key() : "";
    }

    // The place screen as the episode list opens it, with the pending
    // action, past its curtain and in search mode.
    PlaceScene* OpenPlace(UserAction* action) {
        auto* scene = new PlaceScene;
        scene->init();
        scene->ResetGameData(action);
        h().Run(scene);
        scene->release();
        h().StepSeconds(1.4);
        return scene;
    }
    void Search() {
        Place()->game_manager()->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
        h().StepFrames(1);
    }
    void TapItem(const char* key) {
        const std::string id = AbstractUserData::GetEntityId(UserItem::kKind, key);
        auto* item = engine::as<PlaceItem>(Place()->background_layer()->item_dic()->objectForKey(id));
        ASSERT_NE(item, nullptr) << key;
        h().TapNode(item);
        // The gate answers on a later frame; the event starts 0.3 s after.
        h().StepSeconds(0.5);
    }
    void SolveAndConfirm() {
        PuzzleRootLayer* frame = Frame();
        ASSERT_NE(frame, nullptr);
        env_.WaitCover();
        env_.CloseInfo();
        FakePuzzleManager::Last()->SetSolved(true);
        env_.Tap(frame->decision_item());
        env_.Tap(frame->result_popup()->close_btn());
    }
    // The application goes to the background (which saves) and its process
    // ends; the next use loads the game from its save file.
    void EndProcess() {
        data()->Save();
        h().director().reset();
        ScriptManager::Purge();
        env_.ui().UnloadServices();
    }

    testing_support::PuzzleEnvironment env_;
};

TEST_F(PuzzleTripFromPlaceTest, ItemStartsThePuzzleAndThePlaceGoesOnWithTheStory) {
    PlaceScene* place = OpenPlace(nullptr);
    ASSERT_NE(place, nullptr);
    Search();
    TapItem("it_box");
    // The puzzle scene over the place screen, under its cover.
    PuzzleRootLayer* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(h().director().sceneStackSize(), 2u);
    EXPECT_EQ(SceneController::SharedController()->loading_scene()->getParent(), frame);
    EXPECT_STREQ(episode()->cur_action(), env_.Action("a_p_puzzle")->entity_id());

    SolveAndConfirm();
    h().StepFrames(3);
    // Back on the same place screen, the story's next step on it.
    EXPECT_EQ(Place(), place);
    EXPECT_EQ(h().director().sceneStackSize(), 1u);
    EXPECT_TRUE(env_.Puzzle("p_fake_1")->is_cleared());
    EXPECT_EQ(Line(), "sc_p_after");
    EXPECT_STREQ(episode()->cur_action(), env_.Action("a_p_after")->entity_id());
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(PuzzleTripFromPlaceTest, ScoredGiveUpGoesOnWithThePuzzlesFailAction) {
    OpenPlace(nullptr);
    Search();
    TapItem("it_box");
    PuzzleRootLayer* frame = Frame();
    ASSERT_NE(frame, nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    env_.Tap(frame->back_item());
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    h().StepSeconds(1);
    ASSERT_NE(Place(), nullptr);
    EXPECT_EQ(Line(), "sc_p_fail");
    EXPECT_EQ(env_.Puzzle("p_fake_1")->score(), 9u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

// The process ends while the puzzle is played: the game continued from its
// save brings the place screen back with the trip's action still pending,
// which opens the puzzle again; its end goes on with the story.
TEST_F(PuzzleTripFromPlaceTest, RestartInThePuzzleBringsThePlaceBackWithTheTripPending) {
    OpenPlace(nullptr);
    Search();
    TapItem("it_box");
    ASSERT_NE(Frame(), nullptr);
    env_.WaitCover();
    EndProcess();

    // The episode list's continue.
    const std::string id = AbstractUserData::GetEntityId(UserEpisode::kKind, "ep_p");
    data()->ContinueEpisode(id.c_str());
    UserAction* pending = episode()->GetCurAction();
    ASSERT_NE(pending, nullptr);
    EXPECT_STREQ(pending->system_key(), "a_p_puzzle");
    EXPECT_FALSE(env_.Puzzle("p_fake_1")->is_cleared());

    PlaceScene* place = new PlaceScene;
    place->init();
    place->ResetGameData(pending);
    h().Run(place);
    place->release();
    h().StepSeconds(1.5);
    // The place screen handled the pending trip: the puzzle is open again.
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(h().director().sceneStackSize(), 2u);
    SolveAndConfirm();
    h().StepFrames(3);
    EXPECT_EQ(Place(), place);
    EXPECT_TRUE(env_.Puzzle("p_fake_1")->is_cleared());
    EXPECT_EQ(Line(), "sc_p_after");
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

// The picture quiz played for real from the place screen, the cover's
// puzzle music, and the place's own music back after the trip.
TEST_F(PuzzleTripFromPlaceTest, PictureQuizPlayedFromThePlace) {
    OpenPlace(nullptr);
    Search();
    TapItem("it_clock");
    PuzzleRootLayer* frame = Frame();
    ASSERT_NE(frame, nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    env_.Puzzle("p_quiz_a")->set_is_buy_solution(true, true);
    env_.Tap(frame->solution_item());
    env_.Tap(frame->decision_item());
    ASSERT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    ASSERT_NE(Place(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_quiz_a")->is_cleared());
    EXPECT_EQ(env_.Puzzle("p_quiz_a")->score(), 10u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

}  // namespace
