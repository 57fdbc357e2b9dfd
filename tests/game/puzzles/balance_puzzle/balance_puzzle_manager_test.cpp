// The balance scale through the real frame on the demo story: the board is
// up before the play, weights are dragged onto the right pan or fall back to
// their shadows, the beam tilts, the balanced pan takes the story on; the
// shown answer and a pan without room.
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/balance_puzzle/entity/balances_floor_sprite.h"
#include "puzzles/balance_puzzle/entity/balances_weight_sprite.h"
#include "puzzles/balance_puzzle/layer/balances_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class BalancePuzzleManagerTest : public ::testing::Test {
protected:
    BalancePuzzleManager* Manager() const {
        return play_.Kind<BalancePuzzleManager>();
    }
    BalancesLayer* Layer() const { return Manager()->layer(); }
    BalancesWeightSprite* Weight(int value) const {
        return engine::as<BalancesWeightSprite>(Layer()->weight_object_dic()->objectForKey(value));
    }
    engine::Point WorldOf(const engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Just above the right pan's centre.
    engine::Point AbovePan() const {
        return WorldOf(Layer()->right_floor()) + engine::Point(0, 40);
    }
    void DragWeight(int value, const engine::Point& to) {
        BalancesWeightSprite* weight = Weight(value);
        ASSERT_NE(weight, nullptr) << value;
        play_.Drag(WorldOf(weight), to);
    }
    bool OnShadow(int value) const {
        BalancesWeightSprite* weight = Weight(value);
        auto* shadow = engine::as<engine::Node>(Layer()->weight_container_dic()->objectForKey(value));
        return weight->getParent() == Layer() && shadow && weight->getPositionX() == shadow->getPositionX() &&
               weight->getPositionY() == shadow->getPositionY();
    }
    std::vector<int> Pan() const { return Manager()->model().pan(); }

    testing_support::DemoPuzzlePlay play_;
};

TEST_F(BalancePuzzleManagerTest, WeightsGoOnThePanUntilItBalancesAndTheStoryGoesOn) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_scale");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(Layer()->weight_object_dic()->count(), 5u);
    for (int value : {1, 3, 4, 6, 8}) EXPECT_TRUE(OnShadow(value)) << value;
    play_.Start();
    play_.Wait(1.2);
    // An empty pan: the beam at its steepest, the right pan up.
    EXPECT_LT(Layer()->balance_line()->getRotation(), -20);
    EXPECT_FLOAT_EQ(Layer()->right_floor()->getRotation(), -Layer()->balance_line()->getRotation());

    DragWeight(8, AbovePan());
    EXPECT_EQ(Pan(), (std::vector<int>{8}));
    EXPECT_EQ(Weight(8)->getParent(), Layer()->right_floor());
    EXPECT_EQ(play_.Played("put_object"), 1);
    // Let go anywhere else (here high above the object): back to its
    // shadow, with the same sound.
    DragWeight(1, engine::Point(60, 700));
    EXPECT_TRUE(OnShadow(1));
    EXPECT_EQ(play_.Played("put_object"), 2);

    DragWeight(1, AbovePan());
    EXPECT_FALSE(frame->is_solved());
    DragWeight(6, AbovePan());
    EXPECT_EQ(Pan(), (std::vector<int>{8, 1, 6}));
    EXPECT_TRUE(frame->is_solved());
    play_.Wait(1.2);
    EXPECT_NEAR(Layer()->balance_line()->getRotation(), 0, 0.01);
    // A full pan sends a fourth weight back.
    DragWeight(3, AbovePan());
    EXPECT_TRUE(OnShadow(3));
    EXPECT_EQ(Pan().size(), 3u);
    EXPECT_TRUE(frame->is_solved());

    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    EXPECT_TRUE(play_.puzzle("p_balance_1")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(BalancePuzzleManagerTest, WeightLiftedOffThePanGoesBackToItsShadow) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_scale");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    DragWeight(4, AbovePan());
    ASSERT_EQ(Pan(), (std::vector<int>{4}));
    // Above the pan again: its position, read as a point of the layer, lies
    // far from the pan.
    DragWeight(4, AbovePan() + engine::Point(0, 10));
    EXPECT_TRUE(OnShadow(4));
    EXPECT_TRUE(Pan().empty());
    EXPECT_TRUE(Layer()->right_floor()->weights().empty());
}

TEST_F(BalancePuzzleManagerTest, ShownAnswerPutsTheFirstBalancingCombinationAloneOnThePan) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_scale");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    DragWeight(3, AbovePan());
    DragWeight(4, AbovePan());
    frame->StartPuzzleComplete();
    EXPECT_EQ(Pan(), (std::vector<int>{1, 6, 8}));
    EXPECT_EQ(Layer()->right_floor()->total_weight(), 15u);
    EXPECT_TRUE(OnShadow(3));
    EXPECT_TRUE(OnShadow(4));
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(BalancePuzzleManagerTest, PanWithoutRoomIsReportedAndItsShownAnswerIsNotASolution) {
    play_.puzzle("p_balance_1")->GetArgs()->setObject(engine::Integer::create(0), "scale_size");
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_scale");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(play_.AssertTexts().size(), 1u);
    play_.Start();
    DragWeight(6, AbovePan());
    EXPECT_TRUE(OnShadow(6));
    frame->StartPuzzleComplete();
    EXPECT_FALSE(frame->is_solved());
    EXPECT_TRUE(Pan().empty());
}

}  // namespace
