// The up-down row played through the real puzzle frame over the demo
// content: the column on the board, taps moving pieces, a confirmed retry
// and the solved column ending the play.
#include <gtest/gtest.h>

#include <vector>

#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "puzzles/updown_puzzle/manager/updown_manager.h"
#include "puzzles/updown_puzzle/view/updown_block.h"
#include "puzzles/updown_puzzle/view/updown_view.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

constexpr int U = UpdownModel::kUpper;
constexpr int E = UpdownModel::kEmpty;
constexpr int L = UpdownModel::kLower;

UpdownManager* Manager(PuzzleRootLayer* frame) {
    for (engine::Node* child : frame->game_board()->getChildren())
        if (auto* view = dynamic_cast<UpdownView*>(child)) return view->manager();
    return nullptr;
}

}  // namespace

TEST(UpdownManagerPlayTest, TapsMoveThePiecesRetryRestartsAndTheSolvedColumnEndsThePlay) {
    testing_support::PuzzleEnvironment env(CONTENT_SOURCE_DIR, "ep_1");
    PuzzleRootLayer* frame = env.Play("p_updown_1");
    ASSERT_NE(frame, nullptr);
    UpdownManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->model().States(), (std::vector<int>{U, U, E, L, L}));
    // The column stands from the bottom up, slot 0 on top.
    for (int slot = 1; slot < manager->offset_num(); ++slot)
        EXPECT_GT(manager->BlockAt(slot - 1)->getPositionY(), manager->BlockAt(slot)->getPositionY());
    EXPECT_FALSE(manager->BlockAt(2)->isVisible());

    env.Tap(manager->BlockAt(1));
    EXPECT_EQ(manager->model().States(), (std::vector<int>{U, E, U, L, L}));
    EXPECT_FALSE(frame->is_solved());

    // Retry, confirmed: the starting column, half a star less.
    const int score = frame->score();
    env.Tap(frame->retry_item());
    auto* dialog = dynamic_cast<CenterPopAType*>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env.Tap(dialog->yes_item());
    EXPECT_EQ(manager->model().States(), (std::vector<int>{U, U, E, L, L}));
    EXPECT_EQ(frame->score(), score - 1);

    for (int slot : {1, 3, 4, 2, 0, 1, 3, 2}) env.Tap(manager->BlockAt(slot));
    EXPECT_EQ(manager->model().States(), (std::vector<int>{L, L, E, U, U}));
    EXPECT_TRUE(frame->is_solved());
    env.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env.Tap(frame->result_popup()->close_btn());
    env.harness().StepFrames(3);
    // Back to the story with the score of the play stored.
    EXPECT_EQ(env.Frame(), nullptr);
    EXPECT_EQ(env.Puzzle("p_updown_1")->score(), static_cast<unsigned int>(score - 1));
    EXPECT_TRUE(env.harness().AssertTexts().empty()) << env.harness().AssertTexts().front();
}
