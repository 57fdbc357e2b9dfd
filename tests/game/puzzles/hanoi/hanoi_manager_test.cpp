// The tower of Hanoi through the real puzzle frame on the demo story's
// puzzle: taps pick and put discs once the play runs, the seventh move
// reports solved, the board's own retry asks, costs half a star and
// reports the fresh board, the shown answer, counts the board cannot hold,
// and the success going back to the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/hanoi/layer/hanoi_layer.h"
#include "puzzles/hanoi/manager/hanoi_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// Runs the demo story's Hanoi boards through the real puzzle frame, with touches sent to tower
// nodes rather than calls into the model. Two taps make one move, and the tests then read the
// outcome from the model's sticks, the layer's disc positions and caption, the played sounds and
// the frame's solved state. The play has to be running before the towers answer. The table below
// holds the seven from and to pairs, 2^3 - 1 for three discs, and works only from a board with
// every disc on tower 0 and none picked.
const int kSolution[][2] = {{0, 2}, {0, 1}, {2, 1}, {0, 2}, {1, 0}, {1, 2}, {0, 2}};

class HanoiManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    HanoiManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<HanoiManager>(frame);
    }
    // Goes through the tower's node, so the tower must exist. The test with refused counts has no
    // towers and taps a plain point instead.
    void TapTower(HanoiManager* manager, int tower) { env_.Tap(manager->layer()->tower(tower)); }
    // Checks nothing itself: a tap that is refused or ignored shows up only in the caller's check
    // of the frame's solved state.
    void Solve(HanoiManager* manager) {
        for (const auto& move : kSolution) {
            TapTower(manager, move[0]);
            TapTower(manager, move[1]);
        }
    }
    // Takes the last child of the popup layer, so it has to be called after the tap that opens the
    // dialog. An empty layer gives null.
    CenterPopAType* Dialog(PuzzleRootLayer* frame) const {
        const auto& children = frame->popup_layer()->getChildren();
        return children.empty() ? nullptr : engine::as<CenterPopAType>(children.back());
    }
    std::string Caption(HanoiManager* manager) const { return manager->layer()->caption()->getString(); }
};

TEST_F(HanoiManagerTest, TowersPlayOnceThePlayRunsAndTheSeventhMoveSolves) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_pz_ws_tower"));
    ASSERT_NE(frame, nullptr);
    HanoiManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->model().tower_count(), 3);
    ASSERT_EQ(manager->model().disc_count(), 3);
    EXPECT_TRUE(h().AssertTexts().empty());
    // Under the information panel the towers take no touch.
    env_.WaitCover();
    EXPECT_FALSE(manager->is_running());
    env_.CloseInfo();
    EXPECT_TRUE(manager->is_running());

    // The caption changes while a disc is in hand, so the text before the first tap is kept to
    // tell later that the pick has ended.
    const std::string pick = Caption(manager);
    TapTower(manager, 0);
    EXPECT_TRUE(manager->model().picked());
    EXPECT_NE(Caption(manager), pick);
    EXPECT_EQ(env_.ui().Played("touch_object"), 1);
    TapTower(manager, 2);
    EXPECT_EQ(Caption(manager), pick);
    EXPECT_EQ(manager->layer()->disc(2)->getPositionX(), manager->layer()->tower(2)->getPositionX());
    // Tower 2 was empty, so the disc lies at the lowest height, with no disc step added.
    EXPECT_EQ(manager->layer()->disc(2)->getPositionY(), HanoiLayer::kDiscBottom);
    EXPECT_EQ(env_.ui().Played("put_object"), 1);

    // The largest onto the smallest: refused, silently.
    TapTower(manager, 0);
    TapTower(manager, 2);
    EXPECT_EQ(manager->layer()->std_stick_1(), (std::vector<int>{0, 1}));
    EXPECT_EQ(env_.ui().Played("put_object"), 1);
    // A refusal also ends the pick: the caption is back to its first text, and the next tap picks
    // anew.
    EXPECT_EQ(Caption(manager), pick);
    // A tap beside every tower is taken by the board and changes nothing.
    h().Tap(engine::Point(5, 300));
    h().StepFrames(1);
    EXPECT_FALSE(manager->model().picked());

    // Back to the start, then the shortest way.
    TapTower(manager, 2);
    TapTower(manager, 0);
    for (const auto& move : kSolution) {
        // Checked before each move, so a solve reported after any of the first six moves fails
        // here.
        EXPECT_FALSE(frame->is_solved());
        TapTower(manager, move[0]);
        TapTower(manager, move[1]);
    }
    EXPECT_TRUE(frame->is_solved());
    EXPECT_EQ(manager->layer()->last_stick(), (std::vector<int>{0, 1, 2}));

    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_hanoi_2")->is_cleared());
    // No retry was used in this run. The next test sees the frame's score at 9 after one board
    // retry.
    EXPECT_EQ(env_.Puzzle("p_hanoi_2")->score(), 10u);
}

TEST_F(HanoiManagerTest, BoardsOwnRetryAfterASolveLeavesNothingSolvedForTheDecision) {
    PuzzleRootLayer* frame = env_.Play("p_hanoi_2");
    HanoiManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    Solve(manager);
    ASSERT_TRUE(frame->is_solved());
    // The frame's controls are off under the correct effect; the board's
    // own retry is not.
    env_.Tap(manager->layer()->retry_item());
    CenterPopAType* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(frame->score(), 9);
    // The retry resets the board inside the same manager, so the pointer taken before it stays
    // usable for the rest of the test.
    HanoiManager* same = Manager(frame);
    ASSERT_EQ(same, manager);
    EXPECT_EQ(manager->layer()->std_stick_1(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(manager->is_running());
    EXPECT_FALSE(frame->is_solved());
    EXPECT_FALSE(frame->buf_ani_sprite()->isVisible());
    // The decision on the fresh board fails.
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_FALSE(frame->result_popup()->success());
    // Leaves the failed result and returns to the board, which the second solve needs in order to
    // reach the towers.
    env_.Tap(frame->result_popup()->share_btn_sprite());
    // The fresh board plays.
    Solve(manager);
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(HanoiManagerTest, ShownAnswerMovesEveryDiscAtOnce) {
    // Marked as bought before the play starts, so a single tap on the solution item shows the
    // answer with no dialog to confirm.
    env_.Puzzle("p_hanoi_2")->set_is_buy_solution(true, false);
    PuzzleRootLayer* frame = env_.Play("p_hanoi_2");
    HanoiManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    // Leaves disc 2 in hand, so the shown answer has to end a pick as well as move the discs.
    TapTower(manager, 0);
    env_.Tap(frame->solution_item());
    EXPECT_TRUE(frame->is_solved());
    EXPECT_FALSE(manager->model().picked());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(manager->layer()->disc(k)->getPositionX(), manager->layer()->tower(2)->getPositionX());
        // Disc k is k steps above the bottom: disc 0 lies lowest and disc 2 two steps higher, the
        // same order as a board solved by hand.
        EXPECT_EQ(manager->layer()->disc(k)->getPositionY(), HanoiLayer::kDiscStep * k + HanoiLayer::kDiscBottom);
    }
}

TEST_F(HanoiManagerTest, CountsTheBoardCannotHoldAreRefusedWithAnEmptyBoard) {
    for (const char* key : {"tower_num", "block_num"}) {
        SCOPED_TRACE(key);
        engine::Dictionary* args = env_.Puzzle("p_hanoi_1")->GetArgs();
        // Both counts go back to 3 first, so each pass has one bad value: 0 towers with 3 discs,
        // then 3 towers with 4 discs. Without this the 0 from the first pass would still be there
        // in the second.
        args->setObject(engine::Integer::create(3), "tower_num");
        args->setObject(engine::Integer::create(3), "block_num");
        args->setObject(engine::Integer::create(std::string(key) == "tower_num" ? 0 : 4), key);
        // Drops the texts captured so far, so that the count of one below belongs to this pass
        // alone.
        h().capture().clear();
        PuzzleRootLayer* frame = env_.Play("p_hanoi_1");
        HanoiManager* manager = Manager(frame);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(h().AssertTexts().size(), 1u);
        EXPECT_EQ(manager->layer()->tower(0), nullptr);
        EXPECT_EQ(manager->layer()->disc(0), nullptr);
        // With no tower node to aim at, a fixed point on the screen is tapped; the empty board has
        // to take it without harm.
        h().Tap(engine::Point(320, 500));
        h().StepFrames(1);
        env_.Tap(frame->decision_item());
        ASSERT_NE(frame->result_popup(), nullptr);
        EXPECT_FALSE(frame->result_popup()->success());
        // Ends this play so that the next pass builds its board from the changed counts.
        env_.Leave();
    }
}

}  // namespace
