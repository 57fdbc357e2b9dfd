// The puzzle trip through the scene switcher with the real puzzle scene:
// the loading cover on each new frame, the story steps of the return and
// the callback once the place runs again, and trips that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_action.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/FakePuzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/loading/loading_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

using testing_support::FakePuzzleManager;

namespace {

// Drives trips into a puzzle and back through the shared scene switcher. The environment provides
// the place below, the story actions and the list of actions handed back on return; the helpers
// here read the cover, the running scene and the recorded music.
class PuzzleTripTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    DataController* data() const { return env_.data(); }
    SceneController* switcher() const { return SceneController::SharedController(); }
    LoadingScene* cover() const { return switcher()->loading_scene(); }
    void Tap(const engine::Node* node) { env_.Tap(node); }
    engine::Scene* Running() const { return engine::Director::shared().getRunningScene(); }
    std::vector<std::string> Music() {
        std::vector<std::string> tracks;
        // The recording covers the whole test in call order, so an empty list means no track was
        // started at any point so far.
        for (const auto& call : env_.ui().audio()->callsOf(engine::RecordingAudioBackend::Op::PlayMusic))
            tracks.push_back(call.file);
        return tracks;
    }
    // From the trip's action to the solved puzzle's confirmation.
    void SolveAndConfirm(PuzzleRootLayer* frame) {
        // The order matters: the cover swallows touches until it goes, the info has to be closed
        // before the puzzle is played, and the solved flag must be set before the decision button
        // asks for it. The result popup is looked up only after that tap.
        env_.WaitCover();
        env_.CloseInfo();
        FakePuzzleManager::Last()->SetSolved(true);
        Tap(frame->decision_item());
        Tap(frame->result_popup()->close_btn());
    }

    testing_support::PuzzleEnvironment env_;
};

TEST_F(PuzzleTripTest, CoverLiesOverTheNewFrameAndSwallowsTouchesUntilItGoes) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_p_puzzle"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(cover(), nullptr);
    // The cover is a child of the puzzle's frame and not a scene of its own, which is why the
    // stack below holds two scenes: the place and the puzzle.
    EXPECT_EQ(cover()->getParent(), frame);
    EXPECT_EQ(cover()->getZOrder(), SceneController::kLoadingCoverZOrder);
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 2u);
    const std::string tip = cover()->tip_label()->getString();
    // The tip's number is read from the cover rather than fixed, so the test holds for whichever
    // tip from 1 to 9 was taken.
    EXPECT_EQ(tip, "tip " + std::to_string(cover()->tip_number()));
    EXPECT_GE(cover()->tip_number(), 1);
    EXPECT_LE(cover()->tip_number(), 9);

    // The title button does not hear the tap under the cover.
    h().StepSeconds(1);
    Tap(frame->info_item());
    EXPECT_TRUE(frame->is_info_shown());
    EXPECT_TRUE(Music().empty());
    // With the second above this makes 3.6 s, the same wait the reuse test gives the cover.
    h().StepSeconds(2.6);
    EXPECT_EQ(cover()->getParent(), nullptr);
    EXPECT_EQ(Music(), (std::vector<std::string>{"puzzle.mp3"}));
    // The same tap as before now gets through and closes the info; the 0.7 s leave time for it to
    // go.
    Tap(frame->info_item());
    h().StepSeconds(0.7);
    EXPECT_FALSE(frame->is_info_shown());
}

TEST_F(PuzzleTripTest, LaterTripsReuseTheCoverFromTheStart) {
    PuzzleRootLayer* first = env_.Open("p_fake_1");
    // Kept for comparison: the switcher must hand out this very object on the second trip.
    LoadingScene* made = cover();
    const std::string tip = made->tip_label()->getString();
    // Left before the cover is done: the music does not start.
    h().StepSeconds(1);
    Tap(first->back_item());
    env_.Leave();
    // One second before leaving and three after make 4 s, more than the cover's 3.6, so a music
    // start still pending would have shown up.
    h().StepSeconds(3);
    EXPECT_TRUE(Music().empty());

    PuzzleRootLayer* second = env_.Open("p_fake_2");
    EXPECT_EQ(cover(), made);
    EXPECT_EQ(made->getParent(), second);
    // The tip is not chosen anew for a later trip; only the animations restart.
    EXPECT_EQ(made->tip_label()->getString(), tip);
    // Its animations start again: the tip fades in from nothing.
    EXPECT_LT(made->tip_label()->getOpacity(), 40);
    h().StepSeconds(3.6);
    EXPECT_EQ(made->getParent(), nullptr);
    // One track over both trips: the abandoned first one added nothing, even late.
    EXPECT_EQ(Music(), (std::vector<std::string>{"puzzle.mp3"}));
}

TEST_F(PuzzleTripTest, SolvedPuzzleRunsItsActionOnceAndCallsBackWithThePlaceRunning) {
    UserAction* action = env_.Action("a_p_puzzle");
    PuzzleRootLayer* frame = env_.Enter(action);
    SolveAndConfirm(frame);
    EXPECT_TRUE(env_.Puzzle("p_fake_1")->is_cleared());
    h().StepFrames(3);
    ASSERT_EQ(env_.returned().size(), 1u);
    // What comes back is the action that follows the puzzle, not the one that opened it.
    EXPECT_STREQ(env_.returned()[0]->system_key(), "a_p_after");
    EXPECT_TRUE(env_.returned_with_place_running()[0]);
    EXPECT_EQ(Running(), env_.place());
    // More frames after the callback would reveal a second run of the action.
    h().StepFrames(5);
    EXPECT_EQ(env_.returned().size(), 1u);
}

TEST_F(PuzzleTripTest, ScoredGiveUpRunsTheActionAndGoesOnWithTheFailAction) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_p_puzzle"));
    env_.WaitCover();
    env_.CloseInfo();
    Tap(frame->back_item());
    // The newest popup is the last child, so this is the dialog the back button has just opened.
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    Tap(dialog->yes_item());
    h().StepSeconds(1);
    EXPECT_EQ(Running(), env_.place());
    // Giving up here still clears the puzzle, with a score of 9; the difference from solving lies
    // in the action handed back, a_p_fail instead of a_p_after.
    EXPECT_TRUE(env_.Puzzle("p_fake_1")->is_cleared());
    EXPECT_EQ(env_.Puzzle("p_fake_1")->score(), 9u);
    ASSERT_EQ(env_.returned().size(), 1u);
    EXPECT_STREQ(env_.returned()[0]->system_key(), "a_p_fail");
    EXPECT_TRUE(env_.returned_with_place_running()[0]);
}

TEST_F(PuzzleTripTest, ReplayFromTheCollectionMovesNoStory) {
    // Both rounds share one environment, so the second also starts from whatever the solved replay
    // left behind.
    for (bool solved : {true, false}) {
        PuzzleRootLayer* frame = env_.Replay("p_fake_1");
        ASSERT_NE(frame, nullptr);
        if (solved) {
            SolveAndConfirm(frame);
        } else {
            env_.WaitCover();
            env_.CloseInfo();
            // No dialog has to be answered here, unlike in the scored give-up: the back button
            // alone ends the replay.
            Tap(frame->back_item());
        }
        h().StepFrames(3);
        EXPECT_EQ(Running(), env_.place()) << solved;
        EXPECT_FALSE(env_.Puzzle("p_fake_1")->is_cleared()) << solved;
    }
    EXPECT_TRUE(env_.returned().empty());
}

// A trip whose action names no puzzle record: refused, the screen below
// stays, no empty scene is pushed.
TEST_F(PuzzleTripTest, TripWithoutAPuzzleRecordIsRefused) {
    // Emptied first, so that the single assert counted below can only come from this trip.
    h().capture().clear();
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_p_missing"));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(Running(), env_.place());
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 1u);
    // A refused trip must leave the state alone too; the stack and the running scene would not
    // show a state already switched to the puzzle.
    EXPECT_EQ(switcher()->scene_state(), kPM_SCENE_STATE_GAME);
    const auto checks = h().AssertTexts();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].find("controller/scene_controller function:ChangeToPuzzleScene"), std::string::npos)
        << checks[0];
    // The next trip goes as usual.
    EXPECT_NE(env_.Enter(env_.Action("a_p_puzzle")), nullptr);
}

TEST_F(PuzzleTripTest, PuzzleSceneWithoutAPuzzleBuildsNothing) {
    h().capture().clear();
    auto scene = engine::makeRef<APuzzleScene>();
    EXPECT_FALSE(scene->Init(nullptr, false));
    // The root layer exists even after a failed Init, but it must not have been attached to the
    // scene.
    EXPECT_EQ(scene->RootLayer()->getParent(), nullptr);
    const auto checks = h().AssertTexts();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].find("views/puzzle_ui/APuzzleScene function:Init"), std::string::npos) << checks[0];
}

}  // namespace
