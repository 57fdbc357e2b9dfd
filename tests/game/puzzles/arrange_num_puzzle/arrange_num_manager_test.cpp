// The arrange numbers puzzle through the real frame on the demo story:
// the board is on screen before the play, blocks are dragged onto cells,
// a wrong decision sends the blocks in conflict home, and the solved board
// takes the story on.
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"

#include <gtest/gtest.h>

#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_block.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot.h"
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class ArrangeNumManagerTest : public ::testing::Test {
protected:
    ArrangeNumManager* Manager() const {
        return play_.Kind<ArrangeNumManager>();
    }
    ArrangeNumNode* Node() const { return Manager()->node(); }
    ArrangeNumModel* Model() const { return Manager()->model(); }
    engine::Point World(const engine::Node* child) const {
        return Node()->convertToWorldSpace(child->getPosition());
    }
    // Drags block n and lets go at the point (design points).
    void DragTo(int n, const engine::Point& to) {
        ArrangeNumBlock* block = Node()->BlockOf(n);
        ASSERT_NE(block, nullptr) << n;
        play_.Drag(World(block), to);
    }
    void DragOnto(int n, const char* cell_key) {
        auto* cell = engine::as<ArrangeNumDestSlot>(Node()->dest_slot_dic()->objectForKey(cell_key));
        ASSERT_NE(cell, nullptr) << cell_key;
        DragTo(n, World(cell));
    }
    const char* CellOf(int n) const {
        const int cell = Model()->CellOfBlock(n);
        return cell == ArrangeNumModel::kNoCell ? "home" : Model()->cells()[cell].key.c_str();
    }
    bool AtHome(int n) const {
        ArrangeNumBlock* block = Node()->BlockOf(n);
        auto* slot = engine::as<engine::Node>(Node()->slot_dic()->objectForKey(n));
        return Model()->CellOfBlock(n) == ArrangeNumModel::kNoCell && slot &&
               block->getPosition().x == slot->getPosition().x && block->getPosition().y == slot->getPosition().y;
    }

    testing_support::DemoPuzzlePlay play_;
};

const char* const kSolution[] = {"{1,1}", "{3,1}", "{1,0}", "{1,2}", "{2,0}", "{2,2}", "{0,1}", "{2,1}"};

TEST_F(ArrangeNumManagerTest, BlocksAreDroppedSwappedAndTheSolvedBoardTakesTheStoryOn) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_numbers");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    // The whole board under the information panel: 8 blocks at home, the
    // grid's 8 cells (its corners missing).
    EXPECT_EQ(Node()->block_dic()->count(), 8u);
    EXPECT_EQ(Node()->dest_slot_dic()->count(), 8u);
    EXPECT_EQ(Node()->dest_slot_dic()->objectForKey("{0,0}"), nullptr);
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(AtHome(n)) << n;
    play_.Start();

    DragOnto(1, "{1,1}");
    EXPECT_STREQ(CellOf(1), "{1,1}");
    EXPECT_EQ(play_.Played("put_object"), 1);
    auto* cell = engine::as<engine::Node>(Node()->dest_slot_dic()->objectForKey("{1,1}"));
    EXPECT_EQ(Node()->BlockOf(1)->getPosition().x, cell->getPosition().x);
    // From home onto an occupied cell: the one there goes home.
    DragOnto(2, "{1,1}");
    EXPECT_STREQ(CellOf(2), "{1,1}");
    EXPECT_TRUE(AtHome(1));
    // From a cell onto an occupied cell: a swap.
    DragOnto(1, "{2,1}");
    DragOnto(2, "{2,1}");
    EXPECT_STREQ(CellOf(2), "{2,1}");
    EXPECT_STREQ(CellOf(1), "{1,1}");
    // Dropped outside every cell: home, without a sound.
    const int sounds = play_.Played("put_object");
    DragTo(2, engine::Point(20, 300));
    EXPECT_TRUE(AtHome(2));
    EXPECT_EQ(play_.Played("put_object"), sounds);
    // Dragged past the board's edge: it stops at the edge.
    ArrangeNumBlock* block = Node()->BlockOf(3);
    play_.h().TouchBegan(World(block));
    play_.h().TouchMoved(World(block) + engine::Point(-2000, 0));
    EXPECT_FLOAT_EQ(block->getPositionX(), block->min_x());
    play_.h().TouchEnded(World(block));
    play_.h().StepFrames(1);

    for (int n = 1; n <= 8; ++n) DragOnto(n, kSolution[n - 1]);
    EXPECT_TRUE(frame->is_solved());
    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    EXPECT_TRUE(play_.puzzle("p_arrange_num_1")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ArrangeNumManagerTest, WrongDecisionSendsTheBlocksInConflictHome) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_numbers");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    // The solution with 3 and 7 swapped: 3, 4, 7 and 8 conflict.
    for (int n = 1; n <= 8; ++n) DragOnto(n, kSolution[n - 1]);
    DragOnto(3, "{0,1}");
    EXPECT_STREQ(CellOf(7), "{1,0}");
    EXPECT_FALSE(frame->is_solved());

    play_.DecideAndConfirm();
    EXPECT_TRUE(play_.InPuzzle());
    for (int n : {3, 4, 7, 8}) EXPECT_TRUE(AtHome(n)) << n;
    for (int n : {1, 2, 5, 6}) EXPECT_STREQ(CellOf(n), kSolution[n - 1]) << n;

    // The shown answer places every block whatever was played.
    frame->StartPuzzleComplete();
    for (int n = 1; n <= 8; ++n) EXPECT_STREQ(CellOf(n), kSolution[n - 1]) << n;
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ArrangeNumManagerTest, MissingBlockCountGivesABoardWithoutBlocksInsteadOfADivisionByZero) {
    play_.puzzle("p_arrange_num_1")->GetArgs()->removeObjectForKey("block_num");
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_numbers");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    // Without home slots there is no cell size: the grid is left empty.
    EXPECT_EQ(play_.AssertTexts().size(), 1u);
    EXPECT_EQ(Node()->block_dic()->count(), 0u);
    EXPECT_EQ(Node()->dest_slot_dic()->count(), 0u);
    play_.Start();
    frame->StartPuzzleComplete();
    EXPECT_FALSE(frame->is_solved());
}

}  // namespace
