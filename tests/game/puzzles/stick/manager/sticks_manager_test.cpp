// The matchsticks' rules without a screen: which edge a touch names, pick-ups
// and put-downs within the budget, undo, the answers and bad layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/stick/layer/catch_stick_location.h"
#include "puzzles/stick/manager/sticks_manager.h"
#include "support/PlatformCapture.h"

namespace {

using StickSet = SticksManager::StickSet;

// Three boxes in a row (row 2, columns 1 to 3) but for the last right edge,
// whose stick lies on top of the first box.
StickSet Start() {
    // The 25 entries are a 5 x 5 grid read row by row from the top, so an index is row * 5 +
    // column: row 2, column 1 is 11.
    StickSet set(25, 0);
    // An entry adds up the edges that hold a stick, 1 for the top and 8 for the left, so 9 is
    // both.
    set[11] = set[12] = set[13] = 9;
    // A box stores no bottom edge of its own. The bottoms of boxes 11 to 13 are the tops of the
    // boxes one row down, 16 to 18.
    set[16] = set[17] = set[18] = 1;
    set[0] = 1;
    return set;
}

StickSet Answer() {
    StickSet set = Start();
    set[0] = 0;
    // The missing right edge of box 13 is stored as the left edge of box 14, for the same reason.
    set[14] = 8;
    return set;
}

// A model in pick mode with the starting layout, one accepted answer and a budget of moves. Tests
// that need a second answer add it with another putCorrectArr.
engine::RefPtr<SticksManager> Model(unsigned int budget = 1) {
    auto model = engine::makeRef<SticksManager>();
    model->addMatrixValues(Start());
    model->putCorrectArr(Answer());
    model->putActionChanceNum(budget);
    return model;
}

// A fifth of the 482 x 460 area that the mapper is given below, so the cases can be written in
// boxes.
constexpr float kBoxW = 96.4f;
constexpr float kBoxH = 92;

}  // namespace

// Touch points count y upwards while rows count downwards. At 1.5 boxes across and 3.05 up, the
// touch is in column 1, row 1 from the top, closest to the bottom edge; that edge belongs to the
// box below, 2 * 5 + 1 = 11. On the last column's right edge and the lowest row's bottom edge
// there is no such neighbour, so nothing is named.
TEST(CatchStickLocationTest, ATouchNamesTheNearestEdgeOfTheBoxUnderIt) {
    CatchStickLocation mapper;
    mapper.Init(nullptr, engine::Size(482, 460));
    const struct {
        const char* what;
        engine::Point at;
        bool named;
        int index;
        int kind;
    } cases[] = {
        {"near the top of the top-left box", {kBoxW * 0.5f, kBoxH * 4.95f}, true, 0, kPM_XX},
        {"near the left of the top-left box", {kBoxW * 0.05f, kBoxH * 4.5f}, true, 0, kPM_YY},
        {"near the bottom: the top of the box below", {kBoxW * 1.5f, kBoxH * 3.05f}, true, 11, kPM_XX},
        {"near the right: the left of the next box", {kBoxW * 1.95f, kBoxH * 2.5f}, true, 12, kPM_YY},
        {"the right edge of the last column", {kBoxW * 4.95f, kBoxH * 2.5f}, false, 0, 0},
        {"the bottom edge of the lowest row", {kBoxW * 2.5f, kBoxH * 0.05f}, false, 0, 0},
        {"left of the grid", {-kBoxW * 0.5f, kBoxH * 2.5f}, false, 0, 0},
        {"below the grid", {kBoxW * 2.5f, -kBoxH * 0.5f}, false, 0, 0},
        {"above the grid", {kBoxW * 2.5f, kBoxH * 5.5f}, false, 0, 0},
        {"right of the grid", {kBoxW * 5.5f, kBoxH * 2.5f}, false, 0, 0},
    };
    for (const auto& c : cases) {
        CatchStickLocation::Edge edge;
        EXPECT_EQ(mapper.actionInBox(c.at, edge), c.named) << c.what;
        if (!c.named) continue;
        EXPECT_EQ(edge.index, c.index) << c.what;
        EXPECT_EQ(edge.kind, c.kind) << c.what;
    }
    // Ties go to the earlier of top, left, bottom, right.
    EXPECT_EQ(CatchStickLocation::mostlowestValueIndex(20, 20, 80, 80), kPM_XX);
    EXPECT_EQ(CatchStickLocation::mostlowestValueIndex(50, 50, 50, 50), kPM_XX);
    // The arguments are the distances to top, left, bottom and right. Left and bottom tie at 10
    // here, and left wins.
    EXPECT_EQ(CatchStickLocation::mostlowestValueIndex(70, 10, 10, 90), kPM_YY);
    EXPECT_EQ(CatchStickLocation::mostlowestValueIndex(70, 40, 30, 30), kPM_UNDER_XX);
    EXPECT_EQ(CatchStickLocation::mostlowestValueIndex(70, 40, 30, 20), kPM_RIGHT_YY);

    // The area that counts as a stick touch reaches at least 30 past the left and bottom edges,
    // but less than about 19 past the right and top ones: 5.2 boxes is 501.28 of 482 across and
    // 478.4 of 460 up.
    EXPECT_TRUE(mapper.isStickObject({-30, -30}));
    EXPECT_FALSE(mapper.isStickObject({kBoxW * 5.2f, 10}));
    EXPECT_FALSE(mapper.isStickObject({10, kBoxH * 5.2f}));
}

// The steps run in order on one model, so each depends on those before it: the stray stick must be
// in the hand before the put-mode refusals can be reached.
TEST(SticksManagerTest, PickUpsAndPutDownsAlternateWithinTheBudget) {
    const struct {
        const char* what;
        int index;
        int kind;
        bool done;
    } steps[] = {
        {"put in pick mode: nothing", 14, kPM_YY, false},
        {"an empty edge in pick mode", 3, kPM_XX, false},
        {"a diagonal is never picked", 11, kPM_XY, false},
        {"a box outside the grid", -1, kPM_XX, false},
        {"a box beyond the grid", 25, kPM_YY, false},
        {"the stray stick", 0, kPM_XX, true},
        {"a taken edge in put mode", 11, kPM_XX, false},
        {"a box outside the grid in put mode", -5, kPM_YY, false},
        {"put down", 14, kPM_YY, true},
        {"the budget is spent", 11, kPM_XX, false},
    };
    auto model = Model();
    for (const auto& s : steps) {
        const std::size_t history = model->history_size();
        EXPECT_EQ(model->ActOnEdge(s.index, s.kind), s.done) << s.what;
        // A refused action leaves no snapshot.
        EXPECT_EQ(model->history_size(), history + (s.done ? 1 : 0)) << s.what;
    }
    EXPECT_EQ(model->getMatrixValues(), Answer());
    EXPECT_TRUE(model->isCorrectAnswer());
    // This number counts the moves used, not those left: it is 1 after the single move of a budget
    // of 1, and undo brings it back to 0.
    EXPECT_EQ(model->enalbe_action_num(), 1u);

    // With the budget spent, the stick in the hand still goes down.
    auto spent = Model(1);
    ASSERT_TRUE(spent->ActOnEdge(0, kPM_XX));
    EXPECT_TRUE(spent->ActOnEdge(4, kPM_XX));
    // Edge 4 holds a stick by now, so only the spent budget can refuse this pick-up.
    EXPECT_FALSE(spent->ActOnEdge(4, kPM_XX));
    EXPECT_TRUE(spent->pick_mode());
}

TEST(SticksManagerTest, UndoTakesBackTheStickInTheHandOrTheWholeMove) {
    auto model = Model(2);
    // With no snapshot to go back to, undo reports false.
    EXPECT_FALSE(model->undoSticks());
    ASSERT_TRUE(model->ActOnEdge(0, kPM_XX));
    EXPECT_TRUE(model->undoSticks());
    EXPECT_EQ(model->getMatrixValues(), Start());
    EXPECT_EQ(model->enalbe_action_num(), 0u);
    EXPECT_TRUE(model->pick_mode());

    // Two whole moves, each a pick-up and a put-down, leave four snapshots. The first move alone
    // turns the start into the answer.
    ASSERT_TRUE(model->ActOnEdge(0, kPM_XX));
    ASSERT_TRUE(model->ActOnEdge(14, kPM_YY));
    ASSERT_TRUE(model->ActOnEdge(11, kPM_XX));
    ASSERT_TRUE(model->ActOnEdge(3, kPM_XX));
    // In pick mode one undo drops two snapshots, so the layout after the first move comes back
    // rather than the one with a stick in the hand.
    EXPECT_TRUE(model->undoSticks());
    EXPECT_EQ(model->getMatrixValues(), Answer());
    EXPECT_EQ(model->enalbe_action_num(), 1u);
    EXPECT_TRUE(model->undoSticks());
    EXPECT_EQ(model->getMatrixValues(), Start());
    EXPECT_EQ(model->history_size(), 0u);
    EXPECT_EQ(model->enalbe_action_num(), 0u);
}

TEST(SticksManagerTest, AnyAnswerSolvesAndTheShownAnswerIsTheFirst) {
    auto model = Model(3);
    StickSet second = Start();
    second[0] = 0;
    second[4] = 1;
    // Answers add up instead of replacing each other, so the one from Model() stays first.
    model->putCorrectArr(second);
    ASSERT_TRUE(model->ActOnEdge(0, kPM_XX));
    ASSERT_TRUE(model->ActOnEdge(4, kPM_XX));
    EXPECT_TRUE(model->isCorrectAnswer());

    auto shown = Model();
    shown->putCorrectArr(second);
    EXPECT_TRUE(shown->makeCorrectAnswer());
    EXPECT_EQ(shown->getMatrixValues(), Answer());
    EXPECT_TRUE(shown->isCorrectAnswer());

    testing_support::PlatformCapture capture;
    // Without an answer to show, the call fails one check, returns false and leaves the layout
    // alone.
    auto none = engine::makeRef<SticksManager>();
    none->addMatrixValues(Start());
    EXPECT_FALSE(none->makeCorrectAnswer());
    EXPECT_EQ(none->getMatrixValues(), Start());
    EXPECT_EQ(capture.assertTexts().size(), 1u);
}

TEST(SticksManagerTest, BadLayoutsAreRefusedAndNoIndexOutsideTheGridIsTouched) {
    // Two sets of the wrong length and two with an entry out of range, one too high and one
    // negative.
    const std::vector<StickSet> bad = {
        StickSet(24, 1),
        StickSet(26, 1),
        [] { StickSet s(25, 0); s[3] = 16; return s; }(),
        [] { StickSet s(25, 0); s[7] = -1; return s; }(),
    };
    for (const StickSet& set : bad) {
        testing_support::PlatformCapture capture;
        auto model = engine::makeRef<SticksManager>();
        model->addMatrixValues(set);
        model->putCorrectArr(set);
        EXPECT_EQ(model->getMatrixValues(), StickSet(25, 0)) << set.size();
        EXPECT_TRUE(model->correct_answers().empty());
        // One failed check comes from the layout and one from the answer. Neither is stored, so
        // the grid is still 25 zeros.
        EXPECT_EQ(capture.assertTexts().size(), 2u);
        // Every index is checked before it is read or written.
        for (int index : {-6, -1, 25, 30}) {
            EXPECT_FALSE(model->ActOnEdge(index, kPM_XX));
            EXPECT_EQ(model->EntryAt(index), 0);
        }
    }

}
