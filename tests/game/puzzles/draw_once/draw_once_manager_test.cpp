// The one-stroke puzzle of the demo story through the real frame: strokes
// by touch taken once per frame, their cost, the solved report and the
// puzzle's own stop, the shown answer and the way back to the story.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/draw_once/layer/draw_once_layer.h"
#include "puzzles/draw_once/manager/draw_once_manager.h"
#include "puzzles/draw_once/node/draw_once_line_sprite.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// The demo figure's dots (a house; a and b have three lines each).
const engine::Point kA(1, 0), kB(3, 0), kC(1, 2), kD(3, 2), kE(2, 3);

class DrawOnceManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    PuzzleRootLayer* Start() {
        return DemoPuzzleFrameTest::Start("a_pz_st_stroke");
    }
    DrawOnceManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<DrawOnceManager>(frame);
    }
    // A grid point in world design points.
    engine::Point At(DrawOnceManager* manager, const engine::Point& grid) const {
        return manager->play_layer()->dot_container()->convertToWorldSpace(
            manager->model().GeneratePositionFromCoord(grid));
    }
    // A stroke through the dots, one dot a frame; lifted at the end.
    void Stroke(DrawOnceManager* manager, const std::vector<engine::Point>& dots) {
        h().TouchBegan(At(manager, dots.front()));
        h().StepFrames(1);
        for (std::size_t i = 1; i < dots.size(); ++i) {
            h().TouchMoved(At(manager, dots[i]));
            h().StepFrames(1);
        }
        h().TouchEnded(At(manager, dots.back()));
        h().StepFrames(1);
    }
    static bool Enabled(const engine::MenuItem* item) { return item && item->isEnabled(); }
};

TEST_F(DrawOnceManagerTest, TracedInOneStrokeAndBackToTheStory) {
    PuzzleRootLayer* frame = Start();
    DrawOnceManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->running());
    EXPECT_EQ(manager->play_layer()->getParent(), frame->game_board());
    // Square cells from the board's width less 40.
    EXPECT_FLOAT_EQ(manager->cell_width(), (frame->game_board()->getContentSize().width - 40) / 4);
    EXPECT_EQ(manager->cell_height(), manager->cell_width());

    // Lifted halfway: wiped, and a half star.
    Stroke(manager, {kA, kB, kD});
    EXPECT_EQ(frame->score(), 9);
    EXPECT_EQ(manager->model().remain_line_map().size(), 8u);
    EXPECT_EQ(manager->play_layer()->draw_container()->getChildrenCount(), 0u);

    // Traced whole: solved at the last line, and the puzzle stops itself.
    h().TouchBegan(At(manager, kA));
    h().StepFrames(1);
    for (const engine::Point& dot : {kB, kD, kE, kC, kD, kA, kC}) {
        h().TouchMoved(At(manager, dot));
        h().StepFrames(1);
    }
    EXPECT_FALSE(frame->is_solved());
    // Selected lines and dots on show, each dot once.
    EXPECT_EQ(manager->model().selected_lines().size(), 7u);
    EXPECT_EQ(manager->model().selected_dots().size(), 5u);
    EXPECT_GE(manager->play_layer()->draw_container()->getChildrenCount(), 12u);
    h().TouchMoved(At(manager, kB));
    h().StepFrames(1);
    EXPECT_TRUE(frame->is_solved());
    h().TouchEnded(At(manager, kB));
    h().StepFrames(3);
    EXPECT_FALSE(manager->running());
    EXPECT_EQ(frame->score(), 9);
    EXPECT_TRUE(frame->is_solved());
    // Later touches change nothing.
    Stroke(manager, {kA, kC});
    EXPECT_EQ(frame->score(), 9);
    EXPECT_TRUE(manager->model().remain_line_map().empty());

    env_.DecideAndReturnToStory("p_draw_1");
    EXPECT_EQ(env_.Puzzle("p_draw_1")->score(), 9u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

// Touches that come between two frames are all seen, in order.
TEST_F(DrawOnceManagerTest, TouchesWithinOneFrameAreNotLost) {
    PuzzleRootLayer* frame = Start();
    DrawOnceManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);

    engine::Director& director = h().director();
    // Began and moved in one frame: the stroke starts and traces.
    director.queueTouchBegan(At(manager, kA));
    director.queueTouchMoved(At(manager, kB));
    h().StepFrames(1);
    EXPECT_EQ(manager->model().remain_line_map().size(), 7u);
    h().TouchEnded(At(manager, kB));
    h().StepFrames(1);
    EXPECT_EQ(frame->score(), 9);

    // A tap on a dot within one frame is a stroke begun and lifted: it
    // costs a half star. A tap on an empty grid point costs nothing.
    director.queueTouchBegan(At(manager, kA));
    director.queueTouchEnded(At(manager, kA));
    h().StepFrames(1);
    EXPECT_EQ(frame->score(), 8);
    director.queueTouchBegan(At(manager, engine::Point(1, 1)));
    director.queueTouchEnded(At(manager, engine::Point(1, 1)));
    h().StepFrames(1);
    EXPECT_EQ(frame->score(), 8);
    EXPECT_EQ(manager->model().remain_line_map().size(), 8u);
}

TEST_F(DrawOnceManagerTest, SlidingOffTheBoardEndsTheStroke) {
    PuzzleRootLayer* frame = Start();
    DrawOnceManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    h().TouchBegan(At(manager, kA));
    h().StepFrames(1);
    h().TouchMoved(At(manager, kB));
    h().StepFrames(1);
    ASSERT_EQ(manager->model().remain_line_map().size(), 7u);
    // Below the board, then back onto it: the stroke is over.
    const engine::Point below = frame->game_board()->convertToWorldSpace(engine::Point(100, -20));
    h().TouchMoved(below);
    h().StepFrames(1);
    h().TouchMoved(At(manager, kD));
    h().StepFrames(1);
    EXPECT_EQ(manager->model().remain_line_map().size(), 8u);
    EXPECT_EQ(frame->score(), 9);
    h().TouchEnded(At(manager, kD));
    h().StepFrames(1);
    EXPECT_EQ(frame->score(), 9);
}

// An unsolved board is reported when that changes, not every frame: the
// frame's controls stay as the frame set them.
TEST_F(DrawOnceManagerTest, ReportsOnlyChangesSoTheFramesControlsStayPut) {
    PuzzleRootLayer* frame = Start();
    ASSERT_NE(Manager(frame), nullptr);
    h().StepFrames(2);
    ASSERT_TRUE(Enabled(frame->hint_item()));
    // The panel opened again disables the controls while it is up.
    env_.Tap(frame->info_item());
    ASSERT_TRUE(frame->is_info_shown());
    h().StepFrames(5);
    EXPECT_FALSE(Enabled(frame->hint_item()));
    EXPECT_FALSE(Enabled(frame->solution_item()));
    EXPECT_FALSE(Enabled(frame->back_item()));
}

TEST_F(DrawOnceManagerTest, ShownAnswerIsReportedOnTheNextFrame) {
    PuzzleRootLayer* frame = Start();
    DrawOnceManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    h().TouchBegan(At(manager, kA));
    h().TouchMoved(At(manager, kB));
    h().StepFrames(1);
    frame->StartPuzzleComplete();
    EXPECT_FALSE(frame->is_solved());
    EXPECT_EQ(manager->model().selected_lines().size(), 8u);
    h().StepFrames(1);
    EXPECT_TRUE(frame->is_solved());
    h().TouchEnded(At(manager, kB));
    h().StepFrames(3);
    // Nothing lost: the stroke ended after the board was complete.
    EXPECT_EQ(frame->score(), 10);
    EXPECT_FALSE(manager->running());
}

}  // namespace
