// The connect same puzzle through the real frame on the demo story: strokes
// of the finger over the cells draw links with a click per cell, a touch in
// the board's margin leaves the links alone, a confirmed retry clears them
// for a half star, the last link takes the story on; the shown answer.
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/connect_same_block/entity/connect_same_block_bg.h"
#include "puzzles/connect_same_block/entity/connect_same_block_entity.h"
#include "puzzles/connect_same_block/view/connect_same_block_view.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

constexpr int kLinked = kPM_CONNECT_SAME_BLOCK_STATE_LINKED;
constexpr int kSelected = kPM_CONNECT_SAME_BLOCK_STATE_SELECTED;
constexpr int kStatic = kPM_CONNECT_SAME_BLOCK_STATE_STATIC;

int At(int column, int row) { return column + row * 5; }

// The demo board's answer, a path per kind, endpoint to endpoint.
const std::vector<int> kPath1 = {At(0, 4), At(1, 4), At(2, 4), At(3, 4), At(3, 3)};
const std::vector<int> kPath2 = {At(4, 4), At(4, 3), At(4, 2), At(4, 1), At(3, 1), At(2, 1)};
const std::vector<int> kPath3 = {At(2, 3), At(1, 3), At(0, 3), At(0, 2), At(0, 1),
                                 At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0)};
const std::vector<int> kPath4 = {At(1, 1), At(1, 2), At(2, 2), At(3, 2)};

class ConnectSameBlockManagerTest : public ::testing::Test {
protected:
    ConnectSameBlockManager* Manager() const {
        return play_.Kind<ConnectSameBlockManager>();
    }
    ConnectSameBlockView* View() const { return Manager()->view(); }
    // A point of the grid in design points, in cells from its bottom-left
    // corner.
    engine::Point GridPoint(float column, float row) const {
        const engine::Size& cell = View()->entity_size();
        return View()->background()->convertToWorldSpace(engine::Point(
            View()->frame_x() + column * cell.width, View()->frame_y() + row * cell.height));
    }
    engine::Point Centre(int index, int x_num = 5) const {
        return GridPoint(index % x_num + 0.5f, index / x_num + 0.5f);
    }
    // One stroke over the cells' centres, a frame per move.
    void Stroke(const std::vector<int>& cells, int x_num = 5) {
        play_.h().TouchBegan(Centre(cells.front(), x_num));
        for (int index : cells) play_.h().TouchMoved(Centre(index, x_num));
        play_.h().TouchEnded(Centre(cells.back(), x_num));
    }
    void Stroke6(const std::vector<int>& cells) { Stroke(cells, 6); }
    int State(int index) const { return Manager()->model().cell(index).state; }
    std::string Shown(int index) const {
        ConnectSameBlockEntity* cell = Manager()->Block(index);
        return cell ? ConnectSameBlockView::GetSpriteFrameName("p_connect_same_1", cell->shown_index()) : "";
    }
    bool Linked(const std::vector<int>& path) const {
        bool linked = State(path.front()) == kLinked && State(path.back()) == kLinked;
        for (std::size_t i = 1; i + 1 < path.size(); ++i) linked = linked && State(path[i]) == kSelected;
        return linked;
    }

    testing_support::DemoPuzzlePlay play_;
};

TEST_F(ConnectSameBlockManagerTest, StrokesLinkThePairsAndTheLastLinkTakesTheStoryOn) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(Manager()->BlockArr()->count(), 25u);
    EXPECT_EQ(Shown(At(0, 0)), "p_connect_same_1_default.png");
    EXPECT_EQ(Shown(At(4, 0)), "p_connect_same_1_3.png");
    EXPECT_EQ(Shown(At(1, 1)), "p_connect_same_1_4.png");
    play_.Start();

    Stroke(kPath4);
    EXPECT_TRUE(Linked(kPath4));
    EXPECT_EQ(Shown(At(1, 2)), "p_connect_same_1_4_sel.png");
    EXPECT_EQ(Shown(At(2, 2)), "p_connect_same_1_4_sel.png");
    // A linked endpoint keeps its picture.
    EXPECT_EQ(Shown(At(3, 2)), "p_connect_same_1_4.png");
    EXPECT_EQ(play_.Played("button_click3"), 2);

    // Kind 2 cut short, then a stroke diagonally away: neither stays.
    Stroke({At(4, 4), At(4, 3), At(4, 2)});
    EXPECT_EQ(Shown(At(4, 3)), "p_connect_same_1_2_sel.png");
    Stroke({At(4, 4), At(3, 3)});
    EXPECT_EQ(State(At(4, 3)), kPM_CONNECT_SAME_BLOCK_STATE_NONE);
    EXPECT_EQ(Shown(At(4, 3)), "p_connect_same_1_default.png");
    EXPECT_EQ(State(At(4, 4)), kStatic);

    Stroke(kPath1);
    Stroke(kPath2);
    EXPECT_FALSE(frame->is_solved());
    Stroke(kPath3);
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(Manager()->is_complete());
    // Solved: the board takes no touch.
    Stroke({At(0, 0)});
    EXPECT_TRUE(Linked(kPath3));

    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    EXPECT_TRUE(play_.puzzle("p_connect_same_1")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ConnectSameBlockManagerTest, TouchInTheMarginBesideTheGridTouchesNoCell) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    Stroke(kPath3);
    Stroke(kPath4);
    ASSERT_TRUE(Linked(kPath3));
    // Beside the bottom row on the right (read as the next row's first
    // cell, a cell of kind 3's path, were the column not checked) and on the
    // left (column 0 once truncated), and below the grid.
    ASSERT_GT(View()->frame_x(), 0);
    ASSERT_GT(View()->frame_y(), 0);
    for (const engine::Point& margin : {GridPoint(5.2f, 0.5f), GridPoint(-0.3f, 0.5f), GridPoint(0.5f, -0.3f)}) {
        play_.h().Tap(margin);
        EXPECT_TRUE(Linked(kPath3)) << margin.x << ", " << margin.y;
        EXPECT_TRUE(Linked(kPath4)) << margin.x << ", " << margin.y;
    }
    // A touch on the link itself does remove it.
    play_.h().Tap(Centre(At(0, 1)));
    EXPECT_FALSE(Linked(kPath3));
    EXPECT_EQ(State(At(2, 3)), kStatic);
    EXPECT_TRUE(Linked(kPath4));
}

TEST_F(ConnectSameBlockManagerTest, ConfirmedRetryClearsEveryLinkForAHalfStar) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    Stroke(kPath1);
    Stroke({At(2, 3), At(1, 3), At(0, 3)});
    const int score = frame->score();
    play_.RetryConfirmed();
    play_.Wait(0.5);
    EXPECT_EQ(frame->score(), score - 1);
    for (int index : {At(0, 4), At(3, 3), At(2, 3)}) EXPECT_EQ(State(index), kStatic) << index;
    for (int index : {At(1, 4), At(3, 4), At(1, 3), At(0, 3)}) {
        EXPECT_EQ(State(index), kPM_CONNECT_SAME_BLOCK_STATE_NONE) << index;
        EXPECT_EQ(Shown(index), "p_connect_same_1_default.png") << index;
    }
    // The endpoint picture it kept while linked.
    EXPECT_EQ(Shown(At(0, 4)), "p_connect_same_1_1.png");
    Stroke(kPath1);
    EXPECT_TRUE(Linked(kPath1));
}

TEST_F(ConnectSameBlockManagerTest, ShownAnswerLinksEveryPairAndReportsTheSolution) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    Stroke({At(2, 3), At(1, 3), At(0, 3)});
    frame->StartPuzzleComplete();
    for (const auto* path : {&kPath1, &kPath2, &kPath3, &kPath4}) EXPECT_TRUE(Linked(*path));
    EXPECT_EQ(Shown(At(0, 0)), "p_connect_same_1_3_sel.png");
    EXPECT_EQ(Shown(At(1, 4)), "p_connect_same_1_1_sel.png");
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ConnectSameBlockManagerTest, SixBySixBoardIsDrawnWithTheFiveByFiveArtScaledAndPlays) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs_2");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->BlockArr()->count(), 36u);
    // 100-point art drawn for five columns, on six.
    EXPECT_NEAR(View()->entity_size().width, 100.0f * 5 / 6, 0.01f);
    EXPECT_NEAR(View()->frame_x(), (609 - 500) / 2.0f, 0.01f);
    play_.Start();
    auto at = [](int column, int row) { return column + row * 6; };
    const std::vector<std::vector<int>> paths = {
        {at(0, 5), at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5), at(5, 4), at(5, 3), at(5, 2)},
        {at(0, 4), at(1, 4), at(2, 4), at(3, 4), at(4, 4), at(4, 3), at(4, 2), at(4, 1)},
        {at(0, 3), at(1, 3), at(2, 3), at(3, 3), at(3, 2), at(3, 1)},
        {at(0, 2), at(1, 2), at(2, 2), at(2, 1)},
        {at(1, 1), at(0, 1), at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0), at(5, 1)},
    };
    for (const auto& path : paths) {
        EXPECT_FALSE(frame->is_solved());
        Stroke6(path);
        EXPECT_TRUE(Linked(path)) << path.front();
    }
    EXPECT_TRUE(frame->is_solved());
    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    EXPECT_TRUE(play_.puzzle("p_connect_same_2")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ConnectSameBlockManagerTest, BoardThatDoesNotMatchItsSizeIsReportedAndEmpty) {
    play_.puzzle("p_connect_same_1")->GetArgs()->setObject(engine::String::create("{1,0,1}"), "input_arr");
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_pairs");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(play_.AssertTexts().size(), 1u);
    EXPECT_EQ(Manager()->BlockArr()->count(), 0u);
    play_.Start();
    play_.h().Tap(engine::Point(320, 500));
    frame->StartPuzzleComplete();
    EXPECT_FALSE(frame->is_solved());
}

}  // namespace
