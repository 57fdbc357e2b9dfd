// The magic-square sums played through the real puzzle frame over the demo
// content: cards dragged from the rack onto the blocks, a drop on a taken
// block and one beside both areas, the sums on the labels and the solved
// square ending the play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "puzzles/solitaire/entity/solitaire_card.h"
#include "puzzles/solitaire/manager/solitaire_manager.h"
#include "puzzles/solitaire/view/solitaire_view.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

SolitaireManager* Manager(PuzzleRootLayer* frame) {
    for (engine::Node* child : frame->game_board()->getChildren())
        if (auto* view = dynamic_cast<SolitaireView*>(child)) return view->manager();
    return nullptr;
}

class SolitairePlayTest : public ::testing::Test {
protected:
    // Drags the card by its centre so that the point it is judged by (its
    // corner on the rack, its centre on the board) ends at the view point.
    void DragCardTo(SolitaireCard* card, const engine::Point& to) {
        const engine::Point from = testing_support::Harness::WorldCentre(card);
        env_.harness().Drag(from, from + (to - card->getPosition()));
        env_.harness().StepFrames(1);
    }
    void DragCardToPosition(SolitaireManager* manager, int card, int position) {
        DragCardTo(manager->cards()[static_cast<std::size_t>(card)],
                   manager->board().PositionCentre(position, manager->Layout()));
    }
    static std::vector<std::string> Labels(SolitaireManager* manager) {
        std::vector<std::string> texts;
        for (engine::LabelTTF* label : manager->labels()) texts.push_back(label->getString());
        texts.push_back(manager->anti_label()->getString());
        return texts;
    }

    testing_support::PuzzleEnvironment env_{CONTENT_SOURCE_DIR, "ep_1"};
};

}  // namespace

TEST_F(SolitairePlayTest, CardsAreDraggedOntoTheBlocksAndTheSolvedSquareEndsThePlay) {
    PuzzleRootLayer* frame = env_.Play("p_magic_square_1");
    ASSERT_NE(frame, nullptr);
    SolitaireManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->cards().size(), 9u);
    EXPECT_EQ(Labels(manager), (std::vector<std::string>{"0", "5", "0", "0", "5", "0", "5", "5"}));
    // The fixed 5 does not move.
    SolitaireCard* five = manager->cards()[4];
    const engine::Point five_at = five->getPosition();
    DragCardTo(five, manager->board().PositionCentre(1, manager->Layout()));
    EXPECT_EQ(five->getPosition(), five_at);

    // The 2 onto the top-left block.
    DragCardToPosition(manager, 1, 1);
    EXPECT_EQ(manager->cards()[1]->putted_index(), 1);
    EXPECT_EQ(manager->cards()[1]->getPosition(), manager->board().PositionCentre(1, manager->Layout()));
    EXPECT_EQ(Labels(manager), (std::vector<std::string>{"2", "5", "0", "0", "5", "2", "7", "5"}));

    // The 7 onto the same block: back to its slot.
    SolitaireCard* seven = manager->cards()[6];
    const engine::Point seven_at = seven->getPosition();
    DragCardToPosition(manager, 6, 1);
    EXPECT_EQ(seven->putted_index(), -1);
    EXPECT_EQ(seven->getPosition(), seven_at);
    // Beside both areas it lies where it was dropped.
    DragCardTo(seven, engine::Point(10, 400));
    EXPECT_EQ(seven->getPosition(), engine::Point(10, 400));
    EXPECT_FALSE(frame->is_solved());

    const std::vector<int> answer = {6, 1, 8, 7, 5, 3, 2, 9, 4};
    for (int card = 0; card < 9; ++card)
        if (card != 1 && card != 4) DragCardToPosition(manager, card, answer[static_cast<std::size_t>(card)]);
    EXPECT_EQ(Labels(manager), std::vector<std::string>(8, "15"));
    EXPECT_TRUE(manager->is_complete());
    EXPECT_TRUE(frame->is_solved());

    const int score = frame->score();
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    env_.harness().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_EQ(env_.Puzzle("p_magic_square_1")->score(), static_cast<unsigned int>(score));
    EXPECT_TRUE(env_.harness().AssertTexts().empty()) << env_.harness().AssertTexts().front();
}

TEST_F(SolitairePlayTest, TheShownAnswerLaysEveryCardAndSolves) {
    PuzzleRootLayer* frame = env_.Play("p_magic_square_1");
    ASSERT_NE(frame, nullptr);
    SolitaireManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    manager->RunPuzzleComplete();
    const std::vector<int> answer = {6, 1, 8, 7, 5, 3, 2, 9, 4};
    for (int card = 0; card < 9; ++card) {
        SolitaireCard* sprite = manager->cards()[static_cast<std::size_t>(card)];
        EXPECT_EQ(sprite->putted_index(), answer[static_cast<std::size_t>(card)]);
        EXPECT_EQ(sprite->getPosition(),
                  manager->board().PositionCentre(answer[static_cast<std::size_t>(card)], manager->Layout()));
    }
    EXPECT_TRUE(frame->is_solved());
}
