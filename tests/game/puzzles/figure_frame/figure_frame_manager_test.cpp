// The figure frame through the real puzzle frame on the demo story's
// puzzle: blocks dragged and turned by touches, the solved report after the
// last drop and its withdrawal when a block is lifted off, the shown
// answer, and the success going back to the story.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/figure_frame/entity/figure_frame_block.h"
#include "puzzles/figure_frame/entity/figure_frame_element.h"
#include "puzzles/figure_frame/manager/figure_frame_manager.h"
#include "puzzles/figure_frame/view/figure_frame_view.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class FigureFrameManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    FigureFrameManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<FigureFrameManager>(frame);
    }
    // The first visible cell of the block, in world space.
    static engine::Point GrabPoint(const FigureFrameBlock* block) {
        for (const FigureFrameElement* element : block->elements())
            if (element->isVisible()) return testing_support::Harness::WorldCentre(element);
        ADD_FAILURE() << "block " << block->type() << " shows no cell";
        return engine::Point();
    }
    // A drag of the block by the board-space offset.
    void DragBy(const FigureFrameBlock* block, const engine::Point& offset) {
        const engine::Point from = GrabPoint(block);
        Drag(from, from + offset, 12);
    }
    // A drag of the block so that it lies at the lattice position whose
    // top-left mask cell is lattice cell (col0, row0).
    void DragOnto(FigureFrameManager* manager, int type, int col0, int row0) {
        const FigureFrameModel& model = manager->model();
        const engine::Point target(FigureFrameModel::kFrameLeft + model.cell_size().width * (col0 + 1),
                                   FigureFrameModel::kFrameBottom + model.cell_size().height * (row0 + 1));
        DragBy(manager->blocks()[type], target - model.block(type)->position);
    }
    void TapBlock(const FigureFrameBlock* block) {
        h().Tap(GrabPoint(block));
        h().StepFrames(1);
    }
};

// Where each demo block goes (its turns from the start, its top-left cell).
struct Placement {
    int type;
    int turns;
    int col0, row0;
};
const Placement kDemoPlacements[] = {
    {3, 0, 2, 2},  // the square
    {0, 0, 0, 4},  // the corner piece
    {2, 3, 1, 3},
    {4, 0, 0, 1},
    {1, 3, 3, 4},  // the long piece, upright
};

TEST_F(FigureFrameManagerTest, BlocksDraggedAndTurnedFillTheFrameAndTheStoryGoesOn) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_pz_ws_frame"));
    ASSERT_NE(frame, nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    FigureFrameManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->blocks().size(), 5u);
    EXPECT_EQ(manager->GetWidthBlockNum(), 5);
    EXPECT_EQ(manager->GetHeightBlockNum(), 5);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
    EXPECT_EQ(manager->blocks()[0]->getOpacity(), 0) << "the block's own picture is invisible";

    // A tap turns the block a quarter clockwise, with its sound, and keeps
    // its place.
    const engine::Point start = manager->model().block(4)->position;
    TapBlock(manager->blocks()[4]);
    EXPECT_EQ(manager->model().block(4)->width, 2);
    EXPECT_EQ(manager->model().block(4)->position, start);
    EXPECT_EQ(env_.ui().Played("touch_object"), 1);
    for (int i = 0; i < 3; ++i) TapBlock(manager->blocks()[4]);
    EXPECT_EQ(manager->model().block(4)->width, 4);
    // A drag never turns it.
    DragBy(manager->blocks()[4], engine::Point(0, 20));
    EXPECT_EQ(manager->model().block(4)->width, 4);
    EXPECT_EQ(env_.ui().Played("touch_object"), 4);

    for (const Placement& p : kDemoPlacements) {
        for (int i = 0; i < p.turns; ++i) TapBlock(manager->blocks()[p.type]);
        DragOnto(manager, p.type, p.col0, p.row0);
        EXPECT_TRUE(manager->model().block(p.type)->attached) << "block " << p.type;
        // Only the last drop makes the frame whole.
        EXPECT_EQ(frame->is_solved(), &p == &kDemoPlacements[4]) << "block " << p.type;
    }
    EXPECT_EQ(env_.ui().Played("put_object"), 5);
    EXPECT_TRUE(frame->buf_ani_sprite()->isVisible()) << "the correct effect plays";

    // Lifting a block off the solved frame withdraws the solved report; its
    // drop back restores it.
    DragBy(manager->blocks()[3], engine::Point(0, -300));
    EXPECT_FALSE(manager->model().block(3)->attached);
    EXPECT_FALSE(frame->is_solved());
    DragOnto(manager, 3, 2, 2);
    EXPECT_TRUE(frame->is_solved());

    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_figure_1")->is_cleared());
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(FigureFrameManagerTest, LiftedBlockIsOnTopAndAskedFirst) {
    PuzzleRootLayer* frame = env_.Play("p_figure_1");
    FigureFrameManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    FigureFrameBlock* square = manager->blocks()[3];
    FigureFrameBlock* other = manager->blocks()[2];
    DragBy(square, engine::Point(0, 30));
    EXPECT_EQ(square->getZOrder(), FigureFrameManager::kLiftedZOrder);
    EXPECT_EQ(other->getZOrder(), FigureFrameManager::kLooseZOrder);
    EXPECT_EQ(square->elements()[0]->touch_priority(), FigureFrameElement::kTopTouchPriority);
    EXPECT_EQ(other->elements()[0]->touch_priority(), FigureFrameElement::kTouchPriority);
    // The other block dragged over the square: where they overlap, the
    // block lifted last takes the tap (and turns), the square stays.
    const engine::Point at = GrabPoint(square);
    DragBy(other, at - GrabPoint(other));
    EXPECT_EQ(other->getZOrder(), FigureFrameManager::kLiftedZOrder);
    const int other_width = manager->model().block(2)->width;
    h().Tap(at);
    h().StepFrames(1);
    EXPECT_NE(manager->model().block(2)->width, other_width);
    EXPECT_EQ(other->getZOrder(), FigureFrameManager::kLiftedZOrder);
    EXPECT_EQ(square->getZOrder(), FigureFrameManager::kLooseZOrder);
}

TEST_F(FigureFrameManagerTest, ShownAnswerTakesTheBlocksAwayAndReportsSolved) {
    env_.Puzzle("p_figure_1")->set_is_buy_solution(true, false);
    PuzzleRootLayer* frame = env_.Play("p_figure_1");
    FigureFrameManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    const engine::Point grab = GrabPoint(manager->blocks()[0]);
    env_.Tap(frame->solution_item());
    EXPECT_TRUE(frame->is_solved());
    engine::Sprite* background = manager->view()->Background();
    ASSERT_NE(background, nullptr);
    // Twenty-five cells of the solution and no block.
    EXPECT_EQ(background->getChildrenCount(), 25u);
    EXPECT_TRUE(manager->blocks().empty());
    // Touches where the blocks were reach nothing.
    h().Drag(grab, grab + engine::Point(200, 200));
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(h().AssertTexts().empty());
}

}  // namespace
