// Peg solitaire's board apart from its sprites: the jumps, the solved
// test, undo and restart with their history, the shown answer, parameters
// with bad data, and that the demo's board can really be cleared to its
// goal.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/magic_square/model/peg_solitaire_board.h"
#include "support/Harness.h"

namespace {

// Checks the jump rules by calling the board directly, with drops given as pairs of hole indices.
// Board() fills the parameters and calls Reset(); its empty_idx counts from one while holes count
// from 0, so 13 empties hole 12. DropPeg() changes the board in place and remembers the state
// before it, and Undo() brings that state back. Solvable() leans on this pair to search the jumps
// without copying boards.
PegSolitaireBoard Board(int w, int h, int empty_idx, int goal) {
    PegSolitaireBoard board;
    PegSolitaireBoard::Params p;
    p.width = w;
    p.height = h;
    p.empty_idx = empty_idx;
    p.remain_goal = goal;
    board.Reset(p);
    return board;
}

TEST(PegSolitaireBoardTest, JumpsOverAPegOntoAnEmptyHoleTwoAway) {
    struct Case {
        int from, to;
        bool allowed;
        // The hole midway, or -1 when the two holes are not two apart in one row or column. It
        // depends on the geometry alone: 10 to 0 gives 5 although the jump is refused because hole
        // 0 is full.
        int over;
        const char* what;
    };
    // 5 x 5, the centre (12) empty.
    const Case cases[] = {
        {10, 12, true, 11, "along the row"},
        {14, 12, true, 13, "along the row, leftwards"},
        {2, 12, true, 7, "up the column"},
        {22, 12, true, 17, "down the column"},
        {9, 12, false, -1, "three apart"},
        {6, 12, false, -1, "a diagonal"},
        {10, 11, false, -1, "next door"},
        {8, 10, false, -1, "two apart across the end of a row"},
        {10, 0, false, 5, "onto a full hole"},
        {12, 14, false, 13, "from the empty hole"},
        {10, 25, false, -1, "off the board"},
    };
    for (const Case& c : cases) {
        // A fresh board for each case, so that an allowed jump cannot change the pegs or the
        // history the next case starts from.
        PegSolitaireBoard board = Board(5, 5, 13, 1);
        ASSERT_FALSE(board.HasPeg(12));
        EXPECT_EQ(board.IsEnableAction(c.from, c.to), c.allowed) << c.what;
        EXPECT_EQ(board.GetRemovedIndexByAction(c.from, c.to), c.over) << c.what;
        const std::vector<std::uint8_t> before = board.pegs();
        const auto drop = board.DropPeg(c.from, c.to);
        if (c.allowed) {
            EXPECT_EQ(drop, PegSolitaireBoard::Drop::kMoved) << c.what;
            EXPECT_FALSE(board.HasPeg(c.from));
            EXPECT_FALSE(board.HasPeg(c.over));
            EXPECT_TRUE(board.HasPeg(c.to));
            // 25 holes less the empty one make 24 pegs, and the jump takes one away.
            EXPECT_EQ(board.PegCount(), 23);
        } else {
            EXPECT_EQ(board.pegs(), before) << c.what;
        }
        // Every drop onto another hole is remembered, refused or not.
        EXPECT_EQ(board.history_size(), board.IsHole(c.to) ? 1u : 0u) << c.what;
    }
}

TEST(PegSolitaireBoardTest, UndoAndRestartWalkTheHistory) {
    PegSolitaireBoard board = Board(5, 5, 13, 1);
    const std::vector<std::uint8_t> start = board.pegs();
    EXPECT_FALSE(board.Undo()) << "nothing to undo yet";
    ASSERT_EQ(board.DropPeg(10, 12), PegSolitaireBoard::Drop::kMoved);
    const std::vector<std::uint8_t> after_one = board.pegs();
    // 9 and 6 are in different rows and columns, so nothing moves, but the drop still adds a
    // history entry.
    ASSERT_EQ(board.DropPeg(9, 6), PegSolitaireBoard::Drop::kRefused);
    EXPECT_EQ(board.DropPeg(3, 3), PegSolitaireBoard::Drop::kNoHole);
    EXPECT_EQ(board.DropPeg(3, -1), PegSolitaireBoard::Drop::kNoHole);
    // The jump and the refused drop. Dropping a peg on its own hole or outside the board is not
    // remembered.
    EXPECT_EQ(board.history_size(), 2u);

    // The refused drop undoes to the same board.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.pegs(), after_one);
    // A restart keeps what undo remembers: undo goes back before it.
    board.Restart();
    EXPECT_EQ(board.pegs(), start);
    ASSERT_EQ(board.DropPeg(14, 12), PegSolitaireBoard::Drop::kMoved);
    // The history is now two copies of start: one from before the first jump, one from before the
    // jump after the restart. Had the restart been remembered as well, one of these undos would
    // bring back after_one.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.pegs(), start);
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.pegs(), start);
    EXPECT_FALSE(board.Undo());
}

TEST(PegSolitaireBoardTest, SolvedOnlyWithTheGoalsPegs) {
    // 6 in a row, the last empty, four to remain.
    PegSolitaireBoard board = Board(6, 1, 6, 4);
    EXPECT_FALSE(board.IsSolved());
    ASSERT_EQ(board.DropPeg(3, 5), PegSolitaireBoard::Drop::kMoved);
    EXPECT_TRUE(board.IsSolved());
    ASSERT_EQ(board.DropPeg(1, 3), PegSolitaireBoard::Drop::kMoved);
    // Three pegs are left. The count has to equal the goal; fewer pegs do not solve the board.
    EXPECT_FALSE(board.IsSolved()) << "one past the goal";
    ASSERT_TRUE(board.Undo());
    EXPECT_TRUE(board.IsSolved()) << "back on the goal";
}

TEST(PegSolitaireBoardTest, ShownAnswerLeavesTheGoalOnTheMiddle) {
    struct Case {
        int w, h, goal;
        std::vector<int> pegs;
    };
    // In these cases the answer is an unbroken run of indices ending at half the hole count,
    // rounded down: 49 holes end at 24, 16 at 8 and 3 at 1. A goal of 3 on 16 holes therefore
    // fills 6, 7 and 8.
    const Case cases[] = {
        {7, 7, 1, {24}},
        {4, 4, 1, {8}},
        {4, 4, 3, {6, 7, 8}},
        {3, 1, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        PegSolitaireBoard board = Board(c.w, c.h, 1, c.goal);
        board.ShowAnswer();
        std::vector<int> pegs;
        for (int i = 0; i < board.hole_count(); ++i)
            if (board.HasPeg(i)) pegs.push_back(i);
        EXPECT_EQ(pegs, c.pegs) << c.w << "x" << c.h << " goal " << c.goal;
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST(PegSolitaireBoardTest, GoalsTheBoardCannotHoldAreClamped) {
    struct Case {
        int w, h, goal, expected;
    };
    // The goal is held between 1 and one less than the hole count, so 99 on 16 holes becomes 15.
    // On a single hole that upper limit would be 0, and there the lower limit of 1 wins.
    const Case cases[] = {{4, 4, 0, 1}, {4, 4, -3, 1}, {4, 4, 16, 15}, {4, 4, 99, 15}, {1, 1, 5, 1}, {4, 4, 7, 7}};
    for (const Case& c : cases) {
        PegSolitaireBoard board = Board(c.w, c.h, 1, c.goal);
        EXPECT_EQ(board.remain_goal(), c.expected) << c.goal;
        board.ShowAnswer();
        // For a goal of 15 the run cannot end at hole 8, since 0 to 8 are just nine holes; the
        // answer must go beyond the middle.
        EXPECT_EQ(board.PegCount(), c.expected) << "the shown answer holds the goal";
    }
}

TEST(PegSolitaireBoardTest, ParametersWithBadData) {
    testing_support::Harness h;
    auto* args = engine::Dictionary::create();
    args->setObject(engine::Integer::create(5), "width");
    args->setObject(engine::String::create("five"), "height");
    args->setObject(engine::Double::create(13.0), "empty_idx");
    args->setObject(engine::Integer::create(1), "remain_goal");
    const PegSolitaireBoard::Params p = PegSolitaireBoard::ReadParams(args);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.height, 0);
    // A Double is accepted for a whole number, unlike the String given as the height, which reads
    // as 0.
    EXPECT_EQ(p.empty_idx, 13);
    // The height in words and the missing margin.
    EXPECT_EQ(h.AssertTexts().size(), 2u);

    PegSolitaireBoard board;
    // Reset() refuses the size and leaves a board without holes. The calls below must all cope
    // with that state.
    EXPECT_FALSE(board.Reset(p)) << "no rows";
    EXPECT_EQ(board.hole_count(), 0);
    EXPECT_FALSE(board.IsSolved());
    EXPECT_EQ(board.DropPeg(0, 2), PegSolitaireBoard::Drop::kNoHole);
    board.ShowAnswer();
    EXPECT_EQ(board.PegCount(), 0);
    // A negative size is refused as a zero one is.
    EXPECT_FALSE(PegSolitaireBoard().Reset(PegSolitaireBoard::Params{-2, 3, 0, 1, 1}));
}

// Whether jumps lead from the board to its goal.
bool Solvable(PegSolitaireBoard& board, std::set<std::vector<std::uint8_t>>& dead) {
    if (board.IsSolved()) return true;
    // Different orders of jumps reach the same pegs, so a position that has failed once is not
    // searched again.
    if (dead.count(board.pegs())) return false;
    const int n = board.hole_count();
    for (int from = 0; from < n; ++from) {
        // These targets may lie off the board or across the end of a row; IsEnableAction() sorts
        // them out.
        for (int to : {from - 2, from + 2, from - 2 * board.width(), from + 2 * board.width()}) {
            if (!board.IsEnableAction(from, to)) continue;
            board.DropPeg(from, to);
            const bool found = Solvable(board, dead);
            // Must run before the return as well, so that the caller gets its board back unchanged
            // whether or not a way was found. An allowed jump adds exactly one history entry,
            // which this takes off.
            board.Undo();
            if (found) return true;
        }
    }
    // After the undos the pegs are those this call started with, so the right position is marked.
    // The recursion ends because a jump removes a peg: 15 pegs allow at most 14 jumps.
    dead.insert(board.pegs());
    return false;
}

TEST(PegSolitaireBoardTest, TheDemoBoardCanBeClearedToOnePeg) {
    // The demo's record: 4 x 4, the second hole empty, one peg to remain.
    PegSolitaireBoard board = Board(4, 4, 2, 1);
    std::set<std::vector<std::uint8_t>> dead;
    EXPECT_TRUE(Solvable(board, dead));
}

}  // namespace
