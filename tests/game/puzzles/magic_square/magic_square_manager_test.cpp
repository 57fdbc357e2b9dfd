// Peg solitaire through the real frame on the demo story's record: pegs
// dragged onto holes, a drop off the grid, undo back onto the goal, retry
// for half a star, the shown answer, and success back to the story.
#include <gtest/gtest.h>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/magic_square/manager/magic_square_manager.h"
#include "puzzles/magic_square/node/magic_square_ball.h"
#include "puzzles/magic_square/view/magic_square_view.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// Plays peg solitaire by touches and menu taps, then looks at the board model, the peg sprites and
// the frame's solved state. A test that needs another board changes the record through Args()
// first, then opens it with Play(), which also fills frame_; the helpers that take the manager
// need that call before them. Touches are given in world space: HoleCentre() finds a point on the
// background, World() converts it, and Drag() picks the peg by its hole and drops it there. Holes
// count from 0, row by row from the bottom.
class MagicSquareManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    // Changes made through this have to come before Play(), because the board is built from these
    // values when the puzzle opens.
    engine::Dictionary* Args() { return env_.Puzzle("p_solitaire_1")->GetArgs(); }
    MagicSquareManager* Play() {
        frame_ = env_.Play("p_solitaire_1");
        return testing_support::PuzzleKindOf<MagicSquareManager>(frame_);
    }
    MagicSquareBall* Peg(MagicSquareManager* pegs, int hole) {
        // Searches the sprites afresh on each call, so the number means the peg lying on that hole
        // now. A hole without a peg gives nullptr.
        for (MagicSquareBall* ball : h().FindAllByType<MagicSquareBall>(pegs->view()))
            if (ball->index() == hole) return ball;
        return nullptr;
    }
    // A point on the background in world space, from its own space.
    engine::Point World(MagicSquareManager* pegs, const engine::Point& local) {
        return pegs->view()->BG()->convertToWorldSpace(local);
    }
    engine::Point HoleCentre(MagicSquareManager* pegs, int hole) {
        const engine::Size block = pegs->GetBlockSize();
        // The block's position is its lower left corner, so half a block both ways reaches the
        // middle.
        return World(pegs, pegs->GetBlockPosition(hole) + engine::Point(block.width / 2, block.height / 2));
    }
    void Drag(MagicSquareManager* pegs, int from, const engine::Point& to) {
        MagicSquareBall* peg = Peg(pegs, from);
        // A failed assertion leaves just this helper; the calling test goes on without the drag.
        ASSERT_NE(peg, nullptr) << "no peg on hole " << from;
        h().Drag(h().WorldCentre(peg), to);
        h().StepFrames(1);
    }

    PuzzleRootLayer* frame_ = nullptr;
};

TEST_F(MagicSquareManagerTest, DraggedPegJumpsAndUndoGoesBackOntoTheGoal) {
    // Six in a row, the last empty, four to remain.
    Args()->setObject(engine::Integer::create(6), "width");
    Args()->setObject(engine::Integer::create(1), "height");
    // Counted from one: 6 empties hole 5 and leaves pegs on 0 to 4.
    Args()->setObject(engine::Integer::create(6), "empty_idx");
    Args()->setObject(engine::Integer::create(4), "remain_goal");
    MagicSquareManager* pegs = Play();
    ASSERT_NE(pegs, nullptr);
    ASSERT_EQ(pegs->board().PegCount(), 5);

    Drag(pegs, 3, HoleCentre(pegs, 5));
    EXPECT_EQ(pegs->board().PegCount(), 4);
    EXPECT_FALSE(pegs->board().HasPeg(4));
    EXPECT_TRUE(frame_->is_solved());
    // Peg 1 jumps over 2 into the hole that 3 left. Pegs stay on 0, 3 and 5: three, one fewer than
    // the goal.
    Drag(pegs, 1, HoleCentre(pegs, 3));
    EXPECT_FALSE(frame_->is_solved()) << "a peg past the goal";
    env_.Tap(frame_->undo_item());
    EXPECT_TRUE(pegs->board().HasPeg(2));
    EXPECT_TRUE(frame_->is_solved()) << "undone back onto the goal";
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MagicSquareManagerTest, DropOffTheGridTouchesNoHole) {
    MagicSquareManager* pegs = Play();
    ASSERT_NE(pegs, nullptr);
    ASSERT_EQ(pegs->blocks_width(), 4);
    const std::vector<std::uint8_t> start = pegs->board().pegs();
    // Right of the bottom row (where the next row's first hole would be
    // counted), left of it, and below the grid.
    const engine::Size block = pegs->GetBlockSize();
    const engine::Point corner = pegs->GetBlockFramePosition();
    const engine::Point offs[] = {
        engine::Point(corner.x + 4.5f * block.width, corner.y + block.height / 2),
        engine::Point(corner.x - block.width / 2, corner.y + block.height / 2),
        engine::Point(corner.x + block.width / 2, corner.y - block.height / 2),
    };
    for (const engine::Point& off : offs) {
        Drag(pegs, 6, World(pegs, off));
        EXPECT_EQ(pegs->board().pegs(), start);
        // The unchanged board alone would prove little: a drop counted as hole 4 is refused
        // because that hole is full, yet it would still be remembered. The history size tells the
        // two apart.
        EXPECT_EQ(pegs->board().history_size(), 0u) << "a drop off the grid is no drop";
        ASSERT_NE(Peg(pegs, 6), nullptr) << "the peg went back to its hole";
        EXPECT_EQ(Peg(pegs, 6)->getPosition(), pegs->GetBallPosition(6));
    }
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MagicSquareManagerTest, RetryCostsHalfAStarAndKeepsTheHistory) {
    MagicSquareManager* pegs = Play();
    ASSERT_NE(pegs, nullptr);
    const std::vector<std::uint8_t> start = pegs->board().pegs();
    // 4 x 4, the second hole (1) empty: the peg of hole 9 jumps down onto it.
    Drag(pegs, 9, HoleCentre(pegs, 1));
    ASSERT_FALSE(pegs->board().HasPeg(5));
    const std::vector<std::uint8_t> after_one = pegs->board().pegs();
    // Then the peg of hole 11 along its row onto 9.
    Drag(pegs, 11, HoleCentre(pegs, 9));
    ASSERT_FALSE(pegs->board().HasPeg(10));
    // Read after both jumps, so the difference below comes from the retry alone.
    const int score = frame_->score();
    env_.Tap(frame_->retry_item());
    EXPECT_EQ(pegs->board().pegs(), start);
    EXPECT_EQ(frame_->score(), score - 1);
    env_.Tap(frame_->undo_item());
    // The history holds the boards before the two drops, start and after_one. The retry neither
    // clears it nor adds to it, so undo takes after_one from its end.
    EXPECT_EQ(pegs->board().pegs(), after_one) << "the board before the last drop, from before the retry";
}

TEST_F(MagicSquareManagerTest, ShownAnswerSucceedsBackToTheStory) {
    MagicSquareManager* pegs = Play();
    ASSERT_NE(pegs, nullptr);
    pegs->RunPuzzleComplete();
    EXPECT_EQ(pegs->board().PegCount(), 1);
    // The single peg of the answer lies on 16 / 2 = 8. Finding its sprite shows that the view
    // followed the board.
    EXPECT_NE(Peg(pegs, 8), nullptr);
    ASSERT_TRUE(frame_->is_solved());
    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_TRUE(frame_->result_popup()->success());
    env_.Tap(frame_->result_popup()->close_btn());
    h().StepFrames(3);
    // The frame has closed by now, so frame_ and pegs must not be used from here on.
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(MagicSquareManagerTest, RecordWithoutRowsShowsAnEmptyBoard) {
    Args()->setObject(engine::Integer::create(0), "height");
    MagicSquareManager* pegs = Play();
    ASSERT_NE(pegs, nullptr);
    EXPECT_EQ(pegs->block_num(), 0);
    // A height of 0 is reported as bad data, but the puzzle still opens.
    EXPECT_FALSE(h().AssertTexts().empty());
    // The answer and undo have no hole to work on. Both must come through, and an empty board must
    // not count as solved.
    pegs->RunPuzzleComplete();
    env_.Tap(frame_->undo_item());
    EXPECT_FALSE(frame_->is_solved());
}

}  // namespace
