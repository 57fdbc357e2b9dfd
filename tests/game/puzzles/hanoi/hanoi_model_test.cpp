// The tower of Hanoi's rules without nodes: picking and putting, the
// refused move onto a smaller disc, the shortest solution, counts outside
// the board refused, the shown answer and a fresh board.
#include <gtest/gtest.h>

#include <vector>

#include "puzzles/hanoi/model/hanoi_model.h"
#include "support/PlatformCapture.h"

namespace {

using Tap = HanoiModel::Tap;

// Sticks list their discs from the bottom up, and disc 0 is the largest, so {0, 1, 2} is a full
// tower in legal order. Asking for a tower past the last one gives an empty stick.
TEST(HanoiModelTest, EveryDiscStartsOnTheFirstTowerLargestAtTheBottom) {
    HanoiModel model;
    ASSERT_TRUE(model.Reset(3, 3));
    EXPECT_EQ(model.stick(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(model.stick(1).empty());
    EXPECT_TRUE(model.stick(2).empty());
    EXPECT_EQ(model.last_tower(), 2);
    EXPECT_FALSE(model.IsSolved());
    EXPECT_TRUE(model.stick(3).empty());
}

TEST(HanoiModelTest, TapsPickAndPut) {
    // Each case starts on a fresh 3 by 3 board, and results holds one entry per tap. In the
    // refused case the first two taps put disc 2 on tower 2, the third lifts disc 1 and the fourth
    // may not lay it on the smaller disc 2. In the empty tower case the second tap is again a
    // pick, since nothing is in hand, and tower 2 is empty too.
    const struct {
        const char* what;
        std::vector<int> taps;
        std::vector<Tap> results;
        std::vector<int> sticks[3];
    } cases[] = {
        {"a pick and a put", {0, 2}, {Tap::kPicked, Tap::kMoved}, {{0, 1}, {}, {2}}},
        {"an empty tower picks nothing", {1, 2}, {Tap::kNothing, Tap::kNothing}, {{0, 1, 2}, {}, {}}},
        {"the largest onto a smaller one is refused",
         {0, 2, 0, 2},
         {Tap::kPicked, Tap::kMoved, Tap::kPicked, Tap::kRefused},
         {{0, 1}, {}, {2}}},
        {"a disc put back on its own tower", {0, 0}, {Tap::kPicked, Tap::kMoved}, {{0, 1, 2}, {}, {}}},
        {"a tower outside the board", {5}, {Tap::kNothing}, {{0, 1, 2}, {}, {}}},
    };
    for (const auto& c : cases) {
        HanoiModel model;
        model.Reset(3, 3);
        for (std::size_t i = 0; i < c.taps.size(); ++i)
            EXPECT_EQ(model.TapTower(c.taps[i]), c.results[i]) << c.what << " tap " << i;
        // No case ends with a disc in hand: a refused put drops the pick just as a completed one
        // does.
        EXPECT_FALSE(model.picked()) << c.what;
        for (int t = 0; t < 3; ++t) EXPECT_EQ(model.stick(t), c.sticks[t]) << c.what << " tower " << t;
    }
}

TEST(HanoiModelTest, ShortestSolutionTakesSevenMovesAndOnlyTheSeventhSolves) {
    HanoiModel model;
    model.Reset(3, 3);
    const int moves[][2] = {{0, 2}, {0, 1}, {2, 1}, {0, 2}, {1, 0}, {1, 2}, {0, 2}};
    for (const auto& move : moves) {
        EXPECT_FALSE(model.IsSolved());
        EXPECT_EQ(model.TapTower(move[0]), Tap::kPicked);
        EXPECT_EQ(model.TapTower(move[1]), Tap::kMoved);
    }
    EXPECT_TRUE(model.IsSolved());
    EXPECT_EQ(model.stick(2), (std::vector<int>{0, 1, 2}));
}

TEST(HanoiModelTest, SmallerBoardsWork) {
    HanoiModel model;
    ASSERT_TRUE(model.Reset(2, 1));
    // Moves directly, without the two taps. With two towers the last one is tower 1, so one move
    // finishes the board.
    EXPECT_TRUE(model.Move(0, 1));
    EXPECT_TRUE(model.IsSolved());
    // One tower holds the goal from the start.
    ASSERT_TRUE(model.Reset(1, 2));
    EXPECT_TRUE(model.IsSolved());
}

TEST(HanoiModelTest, CountsOutsideTheBoardAreRefused) {
    // Pairs of towers and discs with one count out of range in each. Together with the boards
    // accepted elsewhere in these tests, this limits both counts to 1 through 3.
    const int cases[][2] = {{0, 3}, {-1, 3}, {4, 3}, {3, 0}, {3, 4}, {3, -2}};
    for (const auto& c : cases) {
        // A new capture for each case, so the single text expected below comes from this Reset
        // alone.
        testing_support::PlatformCapture capture;
        HanoiModel model;
        EXPECT_FALSE(model.Reset(c[0], c[1])) << c[0] << " towers, " << c[1] << " discs";
        EXPECT_EQ(capture.assertTexts().size(), 1u);
        EXPECT_FALSE(model.playable());
        EXPECT_EQ(model.tower_count(), 0);
        EXPECT_FALSE(model.IsSolved()) << "an empty board is never solved";
        EXPECT_EQ(model.TapTower(0), Tap::kNothing);
        EXPECT_FALSE(model.ShowAnswer());
    }
}

TEST(HanoiModelTest, ShownAnswerPutsEveryDiscOnTheLastTowerUnlessFinished) {
    HanoiModel model;
    model.Reset(3, 3);
    // After these three taps disc 2 is on tower 1, disc 1 is in hand and disc 0 is on tower 0, so
    // the answer has to gather discs from two towers and end a pick.
    model.TapTower(0);
    model.TapTower(1);
    model.TapTower(0);
    ASSERT_TRUE(model.ShowAnswer());
    EXPECT_TRUE(model.IsSolved());
    EXPECT_FALSE(model.picked());
    EXPECT_TRUE(model.stick(0).empty());
    EXPECT_TRUE(model.stick(1).empty());
    EXPECT_EQ(model.stick(2), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(model.ShowAnswer()) << "nothing to do on a finished board";
}

TEST(HanoiModelTest, ResetBringsTheStartBack) {
    HanoiModel model;
    model.Reset(3, 3);
    model.ShowAnswer();
    // Lifts disc 2 from the finished tower, so Reset has a pick to clear besides the moved discs.
    model.TapTower(2);
    ASSERT_TRUE(model.Reset(3, 3));
    EXPECT_EQ(model.stick(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(model.stick(2).empty());
    EXPECT_FALSE(model.picked());
}

}  // namespace
