// The punch cards through the real frame on the demo story's record: taps
// on the thumbnails and the top card, the board's own retry after its
// confirmation, the shown answer, and success back to the story.
#include <gtest/gtest.h>

#include <string>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/punch_card/layer/punch_card_layer.h"
#include "puzzles/punch_card/manager/punch_card_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class PunchCardManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    PunchCardManager* Play() {
        frame_ = env_.Play("p_punch_card_1");
        return testing_support::PuzzleKindOf<PunchCardManager>(frame_);
    }
    void TapThumbnail(PunchCardManager* cards, int card) { env_.Tap(cards->layer()->thumbnail(card)); }
    void TapTopCard(PunchCardManager* cards) { env_.Tap(cards->layer()->top_card()); }

    PuzzleRootLayer* frame_ = nullptr;
};

TEST_F(PunchCardManagerTest, TapsLayAndTurnTheCardsToTheAnswer) {
    PunchCardManager* cards = Play();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(cards->is_running());
    // Before a card is laid, a tap on the letters is not the board's.
    env_.Tap(cards->layer()->letters());
    EXPECT_EQ(cards->model().top_card(), -1);

    // The demo record: card 1 a quarter, card 2 a half turn.
    TapThumbnail(cards, 0);
    EXPECT_EQ(cards->model().top_card(), 0);
    EXPECT_NE(cards->layer()->marker()->getParent(), nullptr);
    TapTopCard(cards);
    EXPECT_EQ(cards->model().rotation(0), 90);
    EXPECT_FLOAT_EQ(cards->layer()->card(0)->getRotation(), 90);
    TapThumbnail(cards, 1);
    EXPECT_FALSE(frame_->is_solved());
    TapTopCard(cards);
    EXPECT_FALSE(frame_->is_solved());
    TapTopCard(cards);
    EXPECT_EQ(cards->model().rotation(1), 180);
    EXPECT_EQ(cards->model().rotation(0), 90) << "only the top card turns";
    EXPECT_TRUE(frame_->is_solved());

    // The letters the answer leaves open, as the hint tells.
    std::string word;
    int open = 0;
    for (int cell = 0; cell < PunchCardModel::kCells; ++cell)
        if (cards->model().IsCellVisible(cell)) {
            ++open;
            word += cards->model().character(cell);
        }
    EXPECT_EQ(open, 4) << word;
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(PunchCardManagerTest, BoardRetryAfterTheAnswerIsAFreshUnsolvedBoard) {
    PunchCardManager* cards = Play();
    ASSERT_NE(cards, nullptr);
    cards->RunPuzzleComplete();
    EXPECT_TRUE(cards->model().is_on(0));
    EXPECT_EQ(cards->model().top_card(), 1);
    ASSERT_TRUE(frame_->is_solved());
    const int score = frame_->score();

    env_.Tap(cards->layer()->retry_item());
    auto* dialog = engine::as<CenterPopAType>(frame_->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr) << "the retry asks first";
    env_.Tap(dialog->yes_item());
    h().StepFrames(2);
    EXPECT_FALSE(cards->model().is_on(0));
    EXPECT_FALSE(cards->model().is_on(1));
    EXPECT_EQ(cards->layer()->marker()->getParent(), nullptr);
    EXPECT_EQ(frame_->score(), score - 1);
    EXPECT_FALSE(frame_->is_solved()) << "the fresh board must not pass the decision";
    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_FALSE(frame_->result_popup()->success());
    // One board on the game board, taking touches.
    EXPECT_EQ(h().FindAllByType<PunchCardLayer>(frame_->game_board()).size(), 1u);
    EXPECT_TRUE(cards->is_running());
}

TEST_F(PunchCardManagerTest, ShownAnswerSucceedsBackToTheStory) {
    PunchCardManager* cards = Play();
    ASSERT_NE(cards, nullptr);
    cards->RunPuzzleComplete();
    ASSERT_TRUE(frame_->is_solved());
    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_TRUE(frame_->result_popup()->success());
    env_.Tap(frame_->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

}  // namespace
