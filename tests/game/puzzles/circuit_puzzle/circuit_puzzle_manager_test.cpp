// The circuit puzzle of the demo story through the real frame: the board,
// wires drawn by touch, the current once the loop closes, the retry that
// changes nothing, the shown answer and the way back to the story.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_line.h"
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_touch_point.h"
#include "puzzles/circuit_puzzle/manager/circuit_puzzle_manager.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_model.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_node.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_touch_node.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

using Coord = CircuitPuzzleCoord;

// Plays the circuit puzzle through the whole frame: touches go in at world positions, and the
// checks read the model, the wire sprites and the frame's solved flag afterwards. The helpers
// start a puzzle, turn board coords into touch points and drag through them. A test calls Start
// first, takes the manager from the frame it returns, and draws with Stroke before checking. The
// tests share what a stroke does: it draws a missing wire, follows a fixed one and erases one
// already drawn.
class CircuitPuzzleManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    PuzzleRootLayer* Start(const char* action = "a_pz_st_circuit") {
        // The base name is needed: this method hides the base's Start, so a plain call would call
        // itself without end.
        return DemoPuzzleFrameTest::Start(action);
    }
    CircuitPuzzleManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<CircuitPuzzleManager>(frame);
    }
    engine::Point At(CircuitPuzzleManager* manager, Coord coord) const {
        // GetPositionByCoord answers in the touch node's own space, while touches are sent in
        // world space.
        return manager->node()->touch_node()->convertToWorldSpace(manager->GetPositionByCoord(coord));
    }
    // The list must not be empty. With a single coord the loop is skipped and the stroke is a
    // plain tap.
    void Stroke(CircuitPuzzleManager* manager, const std::vector<Coord>& points) {
        h().TouchBegan(At(manager, points.front()));
        for (std::size_t i = 1; i < points.size(); ++i) {
            const engine::Point from = At(manager, points[i - 1]);
            const engine::Point to = At(manager, points[i]);
            // Each segment is sent as moves at 0.25, 0.5, 0.75 and 1 of its length, so a wire is
            // seen partly drawn before it is finished. Without the cast, step / 4 would be 0 for
            // the first three.
            for (int step = 1; step <= 4; ++step) h().TouchMoved(from + (to - from) * (static_cast<float>(step) / 4));
        }
        h().TouchEnded(At(manager, points.back()));
        h().StepFrames(1);
    }
    // Every wire of the model is shown under the points, its current on or
    // off as given.
    void ExpectWires(CircuitPuzzleManager* manager, std::size_t count, bool on) {
        CircuitPuzzleNode* node = manager->node();
        const std::vector<const CircuitPuzzleModel::Wire*> wires = manager->model()->AllWires();
        EXPECT_EQ(wires.size(), count);
        // The loop below only goes from wires to sprites; this count catches a sprite left behind
        // by an erased wire.
        EXPECT_EQ(node->line_count(), count);
        for (const CircuitPuzzleModel::Wire* wire : wires) {
            CircuitPuzzleLine* line = node->LineSprite(wire->id);
            // A failure here leaves only this helper, and the calling test goes on.
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getParent(), node->touch_node());
            EXPECT_LT(line->getZOrder(), 0);
            EXPECT_EQ(line->is_on(), on) << wire->start.Key() << wire->end.Key();
        }
    }
};

TEST_F(CircuitPuzzleManagerTest, LoopDrawnByTouchCarriesCurrentAndGoesBackToTheStory) {
    PuzzleRootLayer* frame = Start();
    CircuitPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    CircuitPuzzleNode* node = manager->node();
    EXPECT_EQ(node->getParent(), frame->game_board());
    EXPECT_EQ(node->touch_point_dic()->count(), 12u);
    ExpectWires(manager, 2, false);

    // The loop, the fixed wires followed on the way.
    Stroke(manager, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}});
    // Twelve points give 11 segments. Two of them run along the fixed wires, so 9 are new, and 9 +
    // 2 = 11 wires. (0,0) and (0,1) still carry one wire each.
    EXPECT_FALSE(frame->is_solved());
    ExpectWires(manager, 11, false);
    Stroke(manager, {{0, 1}, {0, 0}});
    EXPECT_TRUE(frame->is_solved());
    // Each of the 12 points carries two wires and each wire has two ends: 12 * 2 / 2 = 12.
    ExpectWires(manager, 12, true);

    // One wire erased: open again, all current off; drawn again: on.
    Stroke(manager, {{1, 0}, {0, 0}});
    // Dragging back over a drawn wire removes it, whichever end the stroke starts from.
    EXPECT_FALSE(frame->is_solved());
    ExpectWires(manager, 11, false);
    Stroke(manager, {{0, 0}, {1, 0}});
    EXPECT_TRUE(frame->is_solved());
    ExpectWires(manager, 12, true);

    env_.DecideAndReturnToStory("p_circuit_1");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(CircuitPuzzleManagerTest, ConfirmedRetryChangesNothing) {
    PuzzleRootLayer* frame = Start();
    CircuitPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    Stroke(manager, {{0, 0}, {1, 0}, {2, 0}});
    // lines() holds only the drawn wires; the two fixed ones are not counted.
    ASSERT_EQ(manager->model()->lines().size(), 2u);
    env_.Tap(frame->retry_item());
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_EQ(manager->model()->lines().size(), 2u);
    EXPECT_EQ(frame->score(), 10);
}

TEST_F(CircuitPuzzleManagerTest, ShownAnswerDrawsTheLoop) {
    PuzzleRootLayer* frame = Start();
    CircuitPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    // A wire the answer does not have.
    Stroke(manager, {{0, 1}, {1, 1}});
    // Makes sure the wire was there, or the check for its absence below would prove nothing.
    ASSERT_EQ(manager->model()->lines().size(), 1u);
    frame->StartPuzzleComplete();
    h().StepFrames(1);
    // 0 means no wire. In the loop of the first test (1,1) joins (2,1) and (1,2), and a point
    // takes at most two wires, so this one would keep a needed wire out.
    EXPECT_EQ(manager->model()->GetLineByOtherCoord(Coord(0, 1), Coord(1, 1)), 0);
    EXPECT_TRUE(frame->is_solved());
    ExpectWires(manager, 12, true);
}

TEST_F(CircuitPuzzleManagerTest, EveryDemoBoardIsSolvedByItsAnswer) {
    for (const char* action : {"a_pz_st_circuit", "a_pz_st_circuit2"}) {
        PuzzleRootLayer* frame = Start(action);
        CircuitPuzzleManager* manager = Manager(frame);
        ASSERT_NE(manager, nullptr) << action;
        // The board must start open, so that the solved state below comes from the answer.
        EXPECT_FALSE(manager->model()->IsComplete()) << action;
        frame->StartPuzzleComplete();
        h().StepFrames(1);
        EXPECT_TRUE(frame->is_solved()) << action;
        env_.Leave();
    }
    // Checked once after both boards, so a failed check on either one counts.
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

}  // namespace
