// The sliding blocks played through the real puzzle frame over the demo
// content: pieces dragged by touches, fast drags stopped by the pieces in
// the way, undo, the agent sliding out (with the board and undo at rest
// meanwhile) and the solved board ending the play; also the shown answer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "puzzles/unblock_puzzle/entity/unblock_puzzle_cell.h"
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_layer.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

constexpr float kUnit = 80;

UnblockPuzzleManager* Manager(PuzzleRootLayer* frame) {
    for (engine::Node* child : frame->game_board()->getChildren())
        if (auto* layer = dynamic_cast<UnblockPuzzleLayer*>(child)) return layer->manager();
    return nullptr;
}

class UnblockPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = env_.Play("p_sliding_block_1");
        ASSERT_NE(frame_, nullptr);
        manager_ = Manager(frame_);
        ASSERT_NE(manager_, nullptr);
    }
    // A drag of the piece by whole squares, in `steps` touch moves.
    void DragPiece(int cell, int dx, int dy, int steps = 10) {
        const engine::Point from = testing_support::Harness::WorldCentre(manager_->node()->cell(cell));
        env_.harness().Drag(from, from + engine::Point(kUnit * static_cast<float>(dx), kUnit * static_cast<float>(dy)),
                            steps);
        env_.harness().StepFrames(1);
    }
    UnblockRect RectOf(int cell) const { return manager_->model()->Piece(cell)->rect; }

    testing_support::PuzzleEnvironment env_{CONTENT_SOURCE_DIR, "ep_1"};
    PuzzleRootLayer* frame_ = nullptr;
    UnblockPuzzleManager* manager_ = nullptr;
};

}  // namespace

TEST_F(UnblockPlayTest, DragsUndoAndTheAgentsSlideOutEndThePlay) {
    // Flicks in a single touch move: onto a piece, and over one into free
    // squares, are both refused; a piece never lies over another.
    DragPiece(3, 2, 0, 1);
    EXPECT_EQ(RectOf(3), (UnblockRect{1, 1, 3, 1}));
    DragPiece(4, 0, 3, 1);
    EXPECT_EQ(RectOf(4), (UnblockRect{0, 1, 1, 2}));
    // A slower drag moves; undo takes the drags back, newest first.
    DragPiece(3, 1, 0);
    EXPECT_EQ(RectOf(3), (UnblockRect{2, 1, 3, 1}));
    env_.Tap(frame_->undo_item());
    EXPECT_EQ(RectOf(3), (UnblockRect{1, 1, 3, 1}));

    // The way out, drag by drag.
    const struct {
        int cell, dx, dy;
    } moves[] = {{2, 1, 0}, {5, 2, 0}, {1, 0, 2}, {6, 0, 2}, {3, 2, 0}, {8, 0, -2},
                 {0, 3, 0}, {8, 0, 2}, {3, -1, 0}, {6, 0, -1}};
    for (const auto& m : moves) DragPiece(m.cell, m.dx, m.dy);
    EXPECT_EQ(RectOf(0), (UnblockRect{3, 3, 2, 1}));
    // The way is free now, but the agent leaves only when it is dropped.
    EXPECT_FALSE(manager_->model()->exiting());
    DragPiece(0, 0, 0);
    EXPECT_TRUE(manager_->model()->exiting());
    EXPECT_FALSE(frame_->is_solved());
    // While it leaves, undo and the other pieces rest.
    const UnblockRect before = RectOf(8);
    const std::size_t records = manager_->model()->do_list().size();
    env_.Tap(frame_->undo_item());
    EXPECT_EQ(manager_->model()->do_list().size(), records);
    DragPiece(8, 0, 2);
    EXPECT_EQ(RectOf(8), before);
    EXPECT_EQ(RectOf(0), (UnblockRect{3, 3, 2, 1}));

    env_.harness().StepSeconds(2);
    EXPECT_TRUE(manager_->model()->IsSolved());
    EXPECT_TRUE(frame_->is_solved());
    const int score = frame_->score();
    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_TRUE(frame_->result_popup()->success());
    env_.Tap(frame_->result_popup()->close_btn());
    env_.harness().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_EQ(env_.Puzzle("p_sliding_block_1")->score(), static_cast<unsigned int>(score));
    EXPECT_TRUE(env_.harness().AssertTexts().empty()) << env_.harness().AssertTexts().front();
}

TEST_F(UnblockPlayTest, TheShownAnswerPutsTheAgentOutAndTheBoardRests) {
    DragPiece(2, 1, 0);
    manager_->RunPuzzleComplete();
    EXPECT_TRUE(manager_->model()->IsSolved());
    EXPECT_TRUE(frame_->is_solved());
    // Nothing more moves, by drag or by undo.
    const UnblockRect moved = RectOf(2);
    manager_->RunUndo();
    EXPECT_EQ(RectOf(2), moved);
    EXPECT_EQ(manager_->model()->do_list().size(), 1u);
    DragPiece(2, -1, 0);
    EXPECT_EQ(RectOf(2), moved);
}

TEST_F(UnblockPlayTest, ConfirmedRetryRestoresTheStartClearsUndoAndCostsAHalfStar) {
    std::vector<UnblockRect> start;
    for (int cell = 0; cell < 9; ++cell) start.push_back(RectOf(cell));
    DragPiece(2, 1, 0);
    DragPiece(5, 2, 0);
    const int score = frame_->score();
    env_.Tap(frame_->retry_item());
    auto* dialog = dynamic_cast<CenterPopAType*>(frame_->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(RectOf(cell), start[static_cast<std::size_t>(cell)]) << cell;
    EXPECT_TRUE(manager_->model()->do_list().empty());
    EXPECT_EQ(frame_->score(), score - 1);
    // The new pieces play.
    DragPiece(2, 1, 0);
    EXPECT_EQ(RectOf(2), (UnblockRect{4, 4, 2, 1}));
}
