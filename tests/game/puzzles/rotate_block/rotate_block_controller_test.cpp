// The rotate tiles through the real puzzle frame on the demo story's
// puzzle: the shake when the play starts, a tap's turn and its animation
// (taps during it are not taken), the solved report after the last tile,
// the retry's free shake, the shown answer, and the success going back to
// the story.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/rotate_block/controller/rotate_block_controller.h"
#include "puzzles/rotate_block/entity/rotate_block_block.h"
#include "puzzles/rotate_block/model/rotate_block_block_model.h"
#include "puzzles/rotate_block/model/rotate_block_model.h"
#include "puzzles/rotate_block/node/rotate_block_node.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "utils/random_util.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// A tile's turn: seven stepping frames and a settling one.
constexpr int kTurnFrames = 8;

// Every test gets its own fixture, and each fixture restarts the random source from the same
// number, so a test sees the same shakes on each run, whatever ran before it.
class RotateBlockControllerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    RotateBlockControllerTest() {
        RandomUtil::SetSourceForTesting([this] {
            // The unsigned 32-bit product and sum wrap on overflow, which is what this kind of
            // generator relies on. Its lowest bits repeat after very few draws, so the top 24 bits
            // alone are handed out.
            state_ = state_ * 1664525u + 1013904223u;
            return state_ >> 8;
        });
    }
    // The installed lambda holds this fixture's address, so it has to be taken out before state_
    // is gone; a later draw would otherwise read a dead object.
    ~RotateBlockControllerTest() override { RandomUtil::SetSourceForTesting(nullptr); }

    RotateBlockController* Controller(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<RotateBlockController>(frame);
    }
    // Reads the model, which takes a tap's new angle at once, while the node's rotation follows
    // over the next frames. Use the node's getRotation() to check what is drawn.
    int Angle(RotateBlockController* controller, int id) const {
        return static_cast<int>(controller->model()->GetBlockModelById(id)->angle());
    }
    // Steps through the whole turn before returning, because the tile refuses taps until it has
    // settled; without the frames a second TapTile on the same tile would be lost.
    void TapTile(RotateBlockController* controller, int id) {
        h().TapNode(controller->node()->GetBlockById(id));
        h().StepFrames(kTurnFrames);
    }
    // Relies on each tap adding 90 and wrapping at 360, so a tile needs three taps at most: 90,
    // 180, 270, 0. Upright tiles are not tapped. A tap that was never taken would keep the inner
    // loop running for good.
    void TurnAllUpright(RotateBlockController* controller) {
        for (int id = 0; id < static_cast<int>(controller->model()->block_count()); ++id)
            while (Angle(controller, id) != 0) TapTile(controller, id);
    }

    std::uint32_t state_ = 12345;
};

TEST_F(RotateBlockControllerTest, ShakenTilesTurnedUprightSolveAndTheStoryGoesOn) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_pz_ws_tiles"));
    ASSERT_NE(frame, nullptr);
    RotateBlockController* controller = Controller(frame);
    ASSERT_NE(controller, nullptr);
    // The loops over ids 0 to 8 in these tests depend on this count.
    ASSERT_EQ(controller->model()->block_count(), 9u);
    EXPECT_TRUE(h().AssertTexts().empty());
    // Upright until the play starts.
    EXPECT_TRUE(controller->model()->IsComplete());
    env_.WaitCover();
    env_.CloseInfo();
    EXPECT_FALSE(controller->model()->IsComplete());
    // The shake has to reach the drawn tiles too, not just the model.
    for (int id = 0; id < 9; ++id)
        EXPECT_EQ(static_cast<int>(controller->node()->GetBlockById(id)->getRotation()), Angle(controller, id));

    // A tap turns a quarter with its animation; a tap meanwhile is not
    // taken.
    const int before = Angle(controller, 4);
    // The shaken angle comes from the random source, so the checks are relative to it: 270, for
    // example, must become 0.
    RotateBlockBlock* tile = controller->node()->GetBlockById(4);
    h().TapNode(tile);
    EXPECT_EQ(Angle(controller, 4), (before + 90) % 360);
    EXPECT_FALSE(tile->touchable());
    // If this tap were taken, the angle would be two quarters on from before instead of one.
    h().TapNode(tile);
    EXPECT_EQ(Angle(controller, 4), (before + 90) % 360);
    h().StepFrames(kTurnFrames);
    EXPECT_TRUE(tile->touchable());
    EXPECT_EQ(static_cast<int>(tile->getRotation()), (before + 90) % 360);
    EXPECT_EQ(tile->getScale(), 1.0f);

    TurnAllUpright(controller);
    EXPECT_TRUE(frame->is_solved());
    // Being solved does not end the puzzle by itself: the decision opens the result, and closing a
    // successful result returns to the story and marks the puzzle cleared.
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_rotate_block_1")->is_cleared());
}

// The model wraps from 270 to 0 at once. A node that simply animated to the model's angle would
// spin back through three quarters, so it has to pass 270 upwards and drop to 0 when it settles.
TEST_F(RotateBlockControllerTest, TileFromThreeQuartersTurnsOnToAFullTurnAndSettlesUpright) {
    PuzzleRootLayer* frame = env_.Play("p_rotate_block_1");
    RotateBlockController* controller = Controller(frame);
    ASSERT_NE(controller, nullptr);
    RotateBlockBlock* tile = controller->node()->GetBlockById(0);
    while (Angle(controller, 0) != 270) TapTile(controller, 0);
    h().TapNode(tile);
    // Three of the eight frames, so the tile is caught in the middle of its turn.
    h().StepFrames(3);
    EXPECT_GT(tile->getRotation(), 270.0f) << "forward, not back";
    EXPECT_GT(tile->getScale(), 1.0f) << "it swells while it turns";
    h().StepFrames(kTurnFrames);
    EXPECT_EQ(tile->getRotation(), 0.0f);
}

// The inequality of the two boards holds because of the fixed random start; with free random draws
// two shakes could, rarely, give the same angles.
TEST_F(RotateBlockControllerTest, RetryShakesAgainForFree) {
    PuzzleRootLayer* frame = env_.Play("p_rotate_block_1");
    RotateBlockController* controller = Controller(frame);
    ASSERT_NE(controller, nullptr);
    std::vector<int> before;
    for (int id = 0; id < 9; ++id) before.push_back(Angle(controller, id));
    env_.Tap(frame->retry_item());
    const auto& dialogs = frame->popup_layer()->getChildren();
    // Stops the test here if no dialog opened, as back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.empty());
    env_.Tap(engine::as<CenterPopAType>(dialogs.back())->yes_item());
    std::vector<int> after;
    for (int id = 0; id < 9; ++id) after.push_back(Angle(controller, id));
    EXPECT_NE(before, after);
    EXPECT_FALSE(controller->model()->IsComplete());
    EXPECT_FALSE(frame->is_solved());
    EXPECT_EQ(frame->score(), 10);
}

TEST_F(RotateBlockControllerTest, ShownAnswerTurnsEveryTileUprightAndReportsSolved) {
    // Marked before the play starts, so that the tap on the solution item shows the answer
    // directly.
    env_.Puzzle("p_rotate_block_1")->set_is_buy_solution(true, false);
    PuzzleRootLayer* frame = env_.Play("p_rotate_block_1");
    RotateBlockController* controller = Controller(frame);
    ASSERT_NE(controller, nullptr);
    env_.Tap(frame->solution_item());
    // Reported at once, before the tiles have turned.
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(controller->model()->IsComplete());
    // One turn's length is enough for all nine tiles, since they turn together and not one after
    // another.
    h().StepFrames(kTurnFrames);
    for (int id = 0; id < 9; ++id) EXPECT_EQ(controller->node()->GetBlockById(id)->getRotation(), 0.0f);
}

}  // namespace
