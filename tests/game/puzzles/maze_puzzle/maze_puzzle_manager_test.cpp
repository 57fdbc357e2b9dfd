// The maze through the real frame on the demo story's record: moves by the
// pad, the solved report, a retry with its new pad and board, the shown
// answer on a maze far past the search's default limits, and success back
// to the story.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/component/game_pad/game_pad_button.h"
#include "puzzles/maze_puzzle/layer/maze_pad_layer.h"
#include "puzzles/maze_puzzle/layer/maze_puzzle_layer.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/maze_puzzle/model/maze_path_finder.h"
#include "puzzles/maze_puzzle/model/maze_puzzle_model.h"
#include "puzzles/maze_puzzle/node/maze_agent.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class MazePuzzleManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    MazePuzzleManager* Play() {
        frame_ = env_.Play("p_maze_3");
        return testing_support::PuzzleKindOf<MazePuzzleManager>(frame_);
    }
    // A press of the pad's button, held for a few frames.
    void Press(MazePuzzleManager* maze, int direction) {
        const game_pad::tagButton button = direction == MazeGrid::kLeft    ? game_pad::kLeft
                                           : direction == MazeGrid::kRight ? game_pad::kRight
                                           : direction == MazeGrid::kUp    ? game_pad::kUp
                                                                           : game_pad::kDown;
        const engine::Point at = h().WorldCentre(maze->pad_layer()->pad()->button(button));
        h().TouchBegan(at);
        h().StepFrames(2);
        h().TouchEnded(at);
        h().StepSeconds(0.2);
    }
    int OpenSideOfStart(MazePuzzleManager* maze) const {
        return maze->model()->grid().IsAvailableDirection(0, MazeGrid::kRight) ? MazeGrid::kRight
                                                                               : MazeGrid::kDown;
    }
    int MazeBoards() {
        return static_cast<int>(h().FindAllByType<MazePuzzleLayer>(frame_->game_board()).size()) +
               static_cast<int>(h().FindAllByType<MazePadLayer>(frame_->game_board()).size());
    }

    PuzzleRootLayer* frame_ = nullptr;
};

TEST_F(MazePuzzleManagerTest, PadMovesTheAgentAlongPassagesOnly) {
    MazePuzzleManager* maze = Play();
    ASSERT_NE(maze, nullptr);
    ASSERT_NE(maze->model(), nullptr);
    EXPECT_EQ(maze->model()->grid().cell_count(), 64);
    EXPECT_EQ(maze->agent()->index(), 0);
    EXPECT_EQ(frame_->game_pad(), maze->pad_layer()->pad());

    // The entrance is no way out, nor is a side with a wall.
    Press(maze, MazeGrid::kUp);
    EXPECT_EQ(maze->agent()->index(), 0);
    Press(maze, MazeGrid::kLeft);
    EXPECT_EQ(maze->agent()->index(), 0);
    const int open = OpenSideOfStart(maze);
    Press(maze, open);
    EXPECT_EQ(maze->agent()->index(), open == MazeGrid::kRight ? 1 : 8);
    EXPECT_FALSE(frame_->is_solved());
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MazePuzzleManagerTest, RetryGivesANewMazeWhosePadWorks) {
    MazePuzzleManager* maze = Play();
    ASSERT_NE(maze, nullptr);
    GamePad* old_pad = maze->pad_layer()->pad();
    env_.Tap(frame_->retry_item());
    // The agent's slide onto the entrance.
    h().StepSeconds(0.2);

    // One board and one pad on the game board, the frame switching the new
    // pad, which takes presses.
    EXPECT_EQ(MazeBoards(), 2);
    ASSERT_NE(maze->pad_layer(), nullptr);
    EXPECT_NE(maze->pad_layer()->pad(), old_pad);
    EXPECT_EQ(frame_->game_pad(), maze->pad_layer()->pad());
    EXPECT_EQ(maze->agent()->index(), 0);
    const int open = OpenSideOfStart(maze);
    Press(maze, open);
    EXPECT_EQ(maze->agent()->index(), open == MazeGrid::kRight ? 1 : 8);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MazePuzzleManagerTest, ShownAnswerWalksALargeMazeToTheExit) {
    MazePuzzleManager* maze = Play();
    ASSERT_NE(maze, nullptr);
    // A maze far larger than the demo's: its way out passes the search's
    // default limits.
    engine::Dictionary* args = env_.Puzzle("p_maze_3")->GetArgs();
    ASSERT_NE(args, nullptr);
    args->setObject(engine::Integer::create(40), "row");
    args->setObject(engine::Integer::create(40), "column");
    env_.Tap(frame_->retry_item());
    h().StepFrames(2);
    ASSERT_EQ(maze->model()->grid().cell_count(), 1600);
    EXPECT_FALSE(frame_->is_solved());

    maze->RunPuzzleComplete();
    EXPECT_TRUE(maze->is_replaying());
    h().StepSeconds(1);
    EXPECT_FALSE(frame_->is_solved()) << "solved before the agent got there";
    for (int i = 0; i < 1700 && maze->is_replaying(); ++i) h().StepSeconds(0.1);
    EXPECT_FALSE(maze->is_replaying());
    EXPECT_TRUE(maze->IsAgentOnGoal());
    EXPECT_TRUE(frame_->is_solved());
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();

    // A retry of the solved maze: the fresh one is not solved.
    env_.Tap(frame_->retry_item());
    h().StepFrames(2);
    EXPECT_FALSE(frame_->is_solved());
}

TEST_F(MazePuzzleManagerTest, ReachingTheExitSucceedsBackToTheStory) {
    MazePuzzleManager* maze = Play();
    ASSERT_NE(maze, nullptr);
    const MazeGrid& grid = maze->model()->grid();
    auto finder = engine::makeRef<MazePathFinder>(&grid);
    const std::vector<int> path = finder->FindPath(0, grid.last_index());
    ASSERT_FALSE(path.empty());
    int at = 0;
    for (int next : path) {
        EXPECT_FALSE(frame_->is_solved()) << "solved on the way, at " << at;
        Press(maze, grid.DirectionToNeighbour(at, next));
        ASSERT_EQ(maze->agent()->index(), next);
        at = next;
    }
    ASSERT_TRUE(frame_->is_solved());
    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_TRUE(frame_->result_popup()->success());
    env_.Tap(frame_->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_GT(env_.Puzzle("p_maze_3")->score(), 0u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MazePuzzleManagerTest, RecordWithoutASizeShowsAnEmptyBoard) {
    engine::Dictionary* args = env_.Puzzle("p_maze_3")->GetArgs();
    ASSERT_NE(args, nullptr);
    args->setObject(engine::Integer::create(0), "row");
    MazePuzzleManager* maze = Play();
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->model(), nullptr);
    EXPECT_FALSE(h().AssertTexts().empty());
    // The pad does nothing on no maze.
    maze->MoveToDirection(MazeGrid::kRight);
    EXPECT_FALSE(frame_->is_solved());
}

}  // namespace
