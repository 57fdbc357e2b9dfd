// The connect same rules without sprites: reading the board, the cell under
// a point, strokes that draw, skip and break paths, touches that remove
// links, the solved test, retry and the shown answer.
#include "puzzles/connect_same_block/model/connect_same_block_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace {

using Model = ConnectSameBlockModel;

constexpr int kNone = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
constexpr int kStatic = kPM_CONNECT_SAME_BLOCK_STATE_STATIC;
constexpr int kSelected = kPM_CONNECT_SAME_BLOCK_STATE_SELECTED;
constexpr int kLinked = kPM_CONNECT_SAME_BLOCK_STATE_LINKED;

// The demo board, 5 x 5, rows from the bottom. Its answer:
//   row 4: 1 1 1 1 2
//   row 3: 3 3 3 1 2
//   row 2: 3 4 4 4 2
//   row 1: 3 4 2 2 2
//   row 0: 3 3 3 3 3
const char* const kInput = "{0,0,0,0,3,0,4,2,0,0,0,0,0,4,0,0,0,3,1,0,1,0,0,0,2}";
const std::vector<int> kSolution = {3, 3, 3, 3, 3, 3, 4, 2, 2, 2, 3, 4, 4, 4, 2, 3, 3, 3, 1, 2, 1, 1, 1, 1, 2};

engine::RefPtr<engine::Dictionary> Args(int x_num, int y_num, const char* input) {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    args->setObject(engine::Integer::create(x_num), "x_num");
    args->setObject(engine::Integer::create(y_num), "y_num");
    args->setObject(engine::Integer::create(x_num), "img_x_num");
    args->setObject(engine::Integer::create(y_num), "img_y_num");
    args->setObject(engine::String::create("p_connect_same_1"), "asset_name");
    if (input) args->setObject(engine::String::create(input), "input_arr");
    return args;
}

int At(int column, int row) { return column + row * 5; }

// Each kind's path of the answer, endpoint to endpoint.
const std::vector<int> kPath1 = {At(0, 4), At(1, 4), At(2, 4), At(3, 4), At(3, 3)};
const std::vector<int> kPath2 = {At(4, 4), At(4, 3), At(4, 2), At(4, 1), At(3, 1), At(2, 1)};
const std::vector<int> kPath3 = {At(2, 3), At(1, 3), At(0, 3), At(0, 2), At(0, 1),
                                 At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0)};
const std::vector<int> kPath4 = {At(1, 1), At(1, 2), At(2, 2), At(3, 2)};

class ConnectSameBlockModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(model_.ResetByArgs(Args(5, 5, kInput).get()).no_board); }

    // One stroke: the touch begins on the first cell, the finger goes over
    // each cell in turn (twice, as a finger reports several moves in a
    // cell). True when a move reported the board complete.
    bool Stroke(const std::vector<int>& cells) {
        model_.TouchBegan(cells.front());
        bool completed = false;
        for (int index : cells)
            for (int i = 0; i < 2; ++i) completed = model_.TouchMoved(index) || completed;
        return completed;
    }
    int State(int index) const { return model_.cell(index).state; }
    int Type(int index) const { return model_.cell(index).type; }
    void ExpectLinked(const std::vector<int>& path, int kind) const {
        EXPECT_EQ(State(path.front()), kLinked);
        EXPECT_EQ(State(path.back()), kLinked);
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            EXPECT_EQ(State(path[i]), kSelected) << path[i];
            EXPECT_EQ(Type(path[i]), kind) << path[i];
        }
    }
    void ExpectUnlinked(const std::vector<int>& path) const {
        EXPECT_EQ(State(path.front()), kStatic);
        EXPECT_EQ(State(path.back()), kStatic);
        for (std::size_t i = 1; i + 1 < path.size(); ++i) EXPECT_EQ(State(path[i]), kNone) << path[i];
    }

    Model model_;
};

TEST(ConnectSameBlockModelArgsTest, BadDataGivesNoBoardOrADefault) {
    Model model;
    Model::Problems problems = model.ResetByArgs(nullptr);
    EXPECT_TRUE(problems.no_board);
    EXPECT_TRUE(problems.no_asset);
    EXPECT_EQ(model.block_num(), 0);

    const struct {
        const char* what;
        int x_num, y_num;
        const char* input;
    } no_boards[] = {
        {"no input", 2, 2, nullptr},
        {"no columns", 0, 2, "{1,1,0,0}"},
        {"negative rows", 2, -2, "{1,1,0,0}"},
        {"too few values", 2, 2, "{1,1,0}"},
        {"too many values", 2, 2, "{1,1,0,0,0}"},
        {"not a list", 2, 2, "1,1,0,0"},
    };
    for (const auto& c : no_boards) {
        problems = model.ResetByArgs(Args(c.x_num, c.y_num, c.input).get());
        EXPECT_TRUE(problems.no_board) << c.what;
        EXPECT_EQ(model.block_num(), 0) << c.what;
        EXPECT_EQ(model.x_num(), 0) << c.what;
        // Nothing on an empty board is touched, and it is never solved.
        EXPECT_TRUE(model.TouchBegan(0)) << c.what;
        EXPECT_FALSE(model.TouchMoved(0)) << c.what;
        EXPECT_FALSE(model.CheckComplete()) << c.what;
    }

    // Values that are no kind are read as empty cells; art counts missing
    // are the grid's own.
    auto args = Args(3, 1, "{1,7,-1}");
    args->removeObjectForKey("img_x_num");
    problems = model.ResetByArgs(args.get());
    EXPECT_FALSE(problems.no_board);
    EXPECT_TRUE(problems.no_art_counts);
    EXPECT_EQ(problems.unknown_kinds, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.img_x_num(), 3);
    EXPECT_EQ(model.img_y_num(), 1);
    EXPECT_EQ(model.cell(0).state, kStatic);
    EXPECT_EQ(model.cell(0).type, 1);
    EXPECT_EQ(model.cell(1).state, kNone);
    EXPECT_EQ(model.cell(2).type, 0);
}

TEST(ConnectSameBlockModelArgsTest, PointOutsideTheColumnsOrRowsTouchesNoCell) {
    // Cells 10 x 20 on a 5 x 3 grid: 50 wide, 60 high.
    const struct {
        float x, y;
        int index;
    } cases[] = {
        {0, 0, 0},       {9.9f, 19.9f, 0}, {10, 0, 1},     {49.9f, 0, 4},   {0, 20, 5},
        {49.9f, 59.9f, 14},
        // The right margin of the bottom row: not the next row's first
        // cell.
        {50, 0, -1},     {52, 5, -1},      {95, 25, -1},
        // Left of the first column and below the first row: truncating
        // would give column or row 0.
        {-0.5f, 5, -1},  {-9, 25, -1},     {5, -0.5f, -1},
        // Above the top row.
        {5, 60, -1},     {5, 75, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Model::IndexAt(c.x, c.y, 10, 20, 5, 3), c.index) << c.x << ", " << c.y;
    // No cell size yet (no touch has measured one): nothing.
    EXPECT_EQ(Model::IndexAt(5, 5, 0, 0, 5, 3), -1);
}

TEST_F(ConnectSameBlockModelTest, StrokeAlongRowsAndColumnsJoinsTheTwoEndpoints) {
    EXPECT_FALSE(Stroke(kPath4));
    ExpectLinked(kPath4, 4);
    EXPECT_FALSE(model_.IsStaticSelected());
    EXPECT_FALSE(model_.IsLinked());
    // The endpoint the stroke ends on can start one too.
    EXPECT_FALSE(Stroke({At(3, 3), At(3, 4), At(2, 4), At(1, 4), At(0, 4)}));
    ExpectLinked(kPath1, 1);
    ExpectLinked(kPath4, 4);
}

TEST_F(ConnectSameBlockModelTest, MovesThatBreakOrKeepTheStroke) {
    const struct {
        const char* what;
        std::vector<int> stroke;
        std::vector<int> path;  // left drawn
        int selected;           // kind still selected, -1 none
    } cases[] = {
        {"diagonally away from the endpoint", {At(1, 1), At(2, 2)}, {}, -1},
        {"diagonally from the last cell", {At(2, 3), At(1, 3), At(0, 3), At(0, 2), At(1, 3)}, {}, -1},
        {"a jump farther than the path allows", {At(1, 1), At(1, 2), At(1, 4)}, {}, -1},
        {"back on the start: the endpoint again", {At(1, 1), At(1, 2), At(1, 1)}, {}, 4},
        {"back on the start and on", {At(1, 1), At(1, 2), At(1, 1), At(0, 1)}, {At(0, 1)}, 4},
        // The path goes; the finger, still on that endpoint, takes it up.
        {"onto another kind's endpoint", {At(1, 1), At(1, 2), At(2, 2), At(2, 3)}, {}, 3},
        {"from an empty cell: nothing to draw", {At(0, 0), At(1, 0)}, {}, -1},
        {"the path kept while the finger stays", {At(2, 3), At(1, 3), At(1, 3), At(0, 3)}, {At(1, 3), At(0, 3)}, 3},
    };
    for (const auto& c : cases) {
        model_.TouchBegan(-1);
        Stroke(c.stroke);
        EXPECT_EQ(model_.linked_path(), c.path) << c.what;
        EXPECT_EQ(model_.selected_type(), c.selected) << c.what;
        for (int index : c.path) EXPECT_EQ(State(index), kSelected) << c.what;
        // Everything else is as it was loaded.
        for (int i = 0; i < model_.block_num(); ++i) {
            if (std::find(c.path.begin(), c.path.end(), i) != c.path.end()) continue;
            EXPECT_EQ(State(i), Type(i) > 0 ? kStatic : kNone) << c.what << " cell " << i;
        }
    }
}

TEST_F(ConnectSameBlockModelTest, UnfinishedPathStaysUntilTheNextTouchBegins) {
    Stroke({At(2, 3), At(1, 3), At(0, 3)});
    ASSERT_EQ(model_.linked_path().size(), 2u);
    EXPECT_EQ(State(At(0, 3)), kSelected);
    // A touch outside the grid still abandons it.
    EXPECT_TRUE(model_.TouchBegan(-1));
    EXPECT_TRUE(model_.linked_path().empty());
    EXPECT_EQ(State(At(0, 3)), kNone);
    EXPECT_EQ(Type(At(0, 3)), kPM_CONNECT_SAME_BLOCK_TYPE_NONE);
    EXPECT_EQ(model_.start_link_index(), -1);
}

TEST_F(ConnectSameBlockModelTest, CrossingAnotherLinksPathSkipsItAndALinkedEndpointBreaksTheStroke) {
    Stroke(kPath4);
    // Kind 3 from its endpoint over kind 4's path cell: skipped, the
    // stroke goes on.
    model_.TouchBegan(At(2, 3));
    for (int index : {At(2, 3), At(1, 3), At(1, 2)}) model_.TouchMoved(index);
    EXPECT_EQ(model_.linked_path(), (std::vector<int>{At(1, 3)}));
    EXPECT_EQ(model_.selected_type(), 3);
    EXPECT_EQ(Type(At(1, 2)), 4);
    model_.TouchMoved(At(0, 3));
    EXPECT_EQ(model_.linked_path(), (std::vector<int>{At(1, 3), At(0, 3)}));
    // Kind 1 onto kind 4's linked endpoint: abandoned.
    model_.TouchBegan(At(3, 3));
    for (int index : {At(3, 3), At(3, 2)}) model_.TouchMoved(index);
    EXPECT_FALSE(model_.IsStaticSelected());
    ExpectLinked(kPath4, 4);
}

TEST(ConnectSameBlockModelArgsTest, NeighbouringEndpointsNeedAPathBetweenThem) {
    Model model;
    ASSERT_FALSE(model.ResetByArgs(Args(3, 2, "{1,1,0,0,0,0}").get()).no_board);
    model.TouchBegan(0);
    model.TouchMoved(0);
    model.TouchMoved(1);
    EXPECT_EQ(model.cell(0).state, kStatic);
    EXPECT_EQ(model.cell(1).state, kStatic);
    // The selection stays: the finger may go round.
    EXPECT_EQ(model.selected_type(), 1);
    model.TouchBegan(0);
    for (int index : {0, 3, 4, 1}) model.TouchMoved(index);
    EXPECT_EQ(model.cell(0).state, kLinked);
    EXPECT_EQ(model.cell(1).state, kLinked);
    EXPECT_EQ(model.cell(3).state, kSelected);
}

TEST_F(ConnectSameBlockModelTest, TouchOnAFinishedLinkRemovesEveryLinkOfItsKind) {
    const struct {
        const char* what;
        int touched;
    } cases[] = {
        {"the bottom-left cell, a path cell", 0},
        {"a path cell", At(0, 3)},
        {"the linked endpoint where it started", At(2, 3)},
        {"the linked endpoint where it ended", At(4, 0)},
    };
    for (const auto& c : cases) {
        Stroke(kPath3);
        Stroke(kPath4);
        ExpectLinked(kPath3, 3);
        EXPECT_TRUE(model_.TouchBegan(c.touched)) << c.what;
        ExpectUnlinked(kPath3);
        ExpectLinked(kPath4, 4);
        model_.MakeInitPuzzle();
    }
}

TEST_F(ConnectSameBlockModelTest, LastLinkWithNoEmptyCellSolvesOnceAndLocksTheBoard) {
    EXPECT_FALSE(Stroke(kPath1));
    EXPECT_FALSE(Stroke(kPath2));
    EXPECT_FALSE(Stroke(kPath4));
    EXPECT_FALSE(model_.CheckComplete());
    EXPECT_TRUE(Stroke(kPath3));
    EXPECT_TRUE(model_.is_complete());
    EXPECT_FALSE(model_.TouchBegan(0));
    ExpectLinked(kPath3, 3);
}

TEST(ConnectSameBlockModelArgsTest, EveryEndpointJoinedWithAnEmptyCellLeftIsNotSolved) {
    const struct {
        const char* what;
        int y_num;
        const char* input;
        bool solved;
    } cases[] = {
        {"every cell on the path", 1, "{1,0,1}", true},
        {"a row left empty", 2, "{1,0,1,0,0,0}", false},
    };
    for (const auto& c : cases) {
        Model model;
        ASSERT_FALSE(model.ResetByArgs(Args(3, c.y_num, c.input).get()).no_board) << c.what;
        model.TouchBegan(0);
        bool completed = false;
        for (int index : {0, 1, 2}) completed = model.TouchMoved(index) || completed;
        EXPECT_EQ(model.cell(0).state, kLinked) << c.what;
        EXPECT_EQ(model.cell(2).state, kLinked) << c.what;
        EXPECT_EQ(completed, c.solved) << c.what;
        EXPECT_EQ(model.is_complete(), c.solved) << c.what;
        EXPECT_EQ(model.TouchBegan(1), !c.solved) << c.what;
    }
}

TEST_F(ConnectSameBlockModelTest, RetryGoesBackToTheStartState) {
    Stroke(kPath1);
    Stroke(kPath4);
    Stroke({At(2, 3), At(1, 3), At(0, 3)});
    model_.MakeInitPuzzle();
    Model fresh;
    fresh.ResetByArgs(Args(5, 5, kInput).get());
    for (int i = 0; i < model_.block_num(); ++i) {
        EXPECT_EQ(State(i), fresh.cell(i).state) << i;
        if (State(i) == kStatic) {
            EXPECT_EQ(Type(i), fresh.cell(i).type) << i;
        }
    }
    EXPECT_FALSE(model_.IsStaticSelected());
    EXPECT_FALSE(model_.IsLinked());
    EXPECT_FALSE(model_.is_complete());
    // And it plays again.
    Stroke(kPath4);
    ExpectLinked(kPath4, 4);
}

TEST_F(ConnectSameBlockModelTest, ShownAnswerSolvesAPartlyPlayedBoard) {
    Stroke(kPath4);
    Stroke({At(2, 3), At(1, 3), At(0, 3)});
    // A solution that leaves a cell without a kind shows nothing.
    std::vector<int> short_solution(kSolution.begin(), kSolution.end() - 1);
    std::vector<int> holed = kSolution;
    holed[At(1, 4)] = 0;
    for (const auto& bad : {short_solution, holed, std::vector<int>{}}) {
        EXPECT_FALSE(model_.MakePuzzleComplete(bad));
        EXPECT_EQ(State(At(4, 4)), kStatic);
        EXPECT_EQ(State(At(1, 4)), kNone);
    }
    ASSERT_TRUE(model_.MakePuzzleComplete(kSolution));
    for (int i = 0; i < model_.block_num(); ++i) {
        if (Type(i) > 0 && (State(i) == kLinked)) continue;
        EXPECT_EQ(State(i), kSelected) << i;
        EXPECT_EQ(Type(i), kSolution[i]) << i;
    }
    for (const auto* path : {&kPath1, &kPath2, &kPath3, &kPath4}) ExpectLinked(*path, kSolution[path->at(1)]);
    EXPECT_TRUE(model_.CheckComplete());
    EXPECT_FALSE(model_.TouchBegan(0));
}

}  // namespace
