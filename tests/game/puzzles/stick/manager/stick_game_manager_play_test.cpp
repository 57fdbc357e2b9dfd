// The matchsticks played through the real puzzle frame over the demo
// content: touches on the drawn edges pick up and put down, undo and a
// confirmed retry go back, and the answer layout ends the play.
#include <gtest/gtest.h>

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "puzzles/stick/layer/stick_game_layer.h"
#include "puzzles/stick/manager/sticks_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

constexpr float kBoxW = 96.4f;
constexpr float kBoxH = 92;
constexpr float kLeft = 70;
constexpr float kBottom = 120;

StickGameLayer* Board(PuzzleRootLayer* frame) {
    for (engine::Node* child : frame->game_board()->getChildren())
        if (auto* layer = dynamic_cast<StickGameLayer*>(child)) return layer;
    return nullptr;
}

class StickPlayTest : public ::testing::Test {
protected:
    // A touch where the stick of the entry (row from the top, column) is
    // drawn: the top edge, or the left one.
    void TapStick(int row, int column, int kind) {
        engine::Point at(kLeft + kBoxW * static_cast<float>(column) + kBoxW / 2,
                         kBottom + kBoxH * static_cast<float>(4 - row) + kBoxH / 2);
        if (kind == kPM_XX) at.y += kBoxW / 2;
        else at.x -= kBoxW / 2;
        env_.harness().Tap(board_->base_sprite()->convertToWorldSpace(at));
        env_.harness().StepFrames(1);
    }
    // The stray stick (top of the lowest-left box) to the missing right
    // edge of the third box (the left edge of box 14).
    void MoveTheStick() {
        TapStick(4, 0, kPM_XX);
        TapStick(2, 4, kPM_YY);
    }

    testing_support::PuzzleEnvironment env_{CONTENT_SOURCE_DIR, "ep_1"};
    StickGameLayer* board_ = nullptr;
};

}  // namespace

TEST_F(StickPlayTest, EdgesArePickedAndPutUndoAndRetryGoBackAndTheAnswerEndsThePlay) {
    PuzzleRootLayer* frame = env_.Play("p_match_1");
    ASSERT_NE(frame, nullptr);
    board_ = Board(frame);
    ASSERT_NE(board_, nullptr);
    SticksManager* model = board_->model();
    const SticksManager::StickSet start = model->getMatrixValues();
    ASSERT_EQ(start[20], kPM_XX);
    EXPECT_EQ(board_->moves_label()->getString(), "0 / 1");

    TapStick(4, 0, kPM_XX);
    EXPECT_EQ(model->getMatrixValues()[20], 0);
    // The board's starting layout is not the model's: the move left it.
    EXPECT_EQ(board_->init_set(), start);
    EXPECT_EQ(board_->hand_plate()->getChildren().size(), 1u);
    EXPECT_EQ(board_->moves_label()->getString(), "1 / 1");
    // The budget is spent: another stick stays.
    TapStick(2, 1, kPM_XX);
    EXPECT_EQ(model->getMatrixValues()[11], 9);
    // Put down in the wrong place, then undo: the whole move back, for free.
    const int score = frame->score();
    TapStick(4, 1, kPM_XX);
    EXPECT_EQ(model->getMatrixValues()[21], kPM_XX);
    EXPECT_TRUE(board_->hand_plate()->getChildren().empty());
    EXPECT_FALSE(frame->is_solved());
    env_.Tap(frame->undo_item());
    EXPECT_EQ(model->getMatrixValues(), start);
    EXPECT_EQ(board_->moves_label()->getString(), "0 / 1");
    EXPECT_EQ(frame->score(), score);

    // Retry, confirmed: the starting layout (which the board kept apart from
    // the model's moves), the full budget, half a star less.
    TapStick(4, 0, kPM_XX);
    env_.Tap(frame->retry_item());
    auto* dialog = dynamic_cast<CenterPopAType*>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(model->getMatrixValues(), start);
    EXPECT_EQ(board_->moves_label()->getString(), "0 / 1");
    EXPECT_TRUE(board_->hand_plate()->getChildren().empty());
    EXPECT_EQ(frame->score(), score - 1);

    MoveTheStick();
    EXPECT_TRUE(model->isCorrectAnswer());
    ASSERT_TRUE(frame->is_solved());
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    env_.harness().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_EQ(env_.Puzzle("p_match_1")->score(), static_cast<unsigned int>(score - 1));
    EXPECT_TRUE(env_.harness().AssertTexts().empty()) << env_.harness().AssertTexts().front();
}
