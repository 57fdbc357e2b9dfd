// The figure frame's rules without nodes: reading the blocks, the quarter
// turn, dragging kept on the board, the drop's snap and refusals, the
// solved test with a lift off a solved frame, and the shown answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/figure_frame/model/figure_frame_model.h"
#include "support/PlatformCapture.h"

namespace {

using Block = FigureFrameModel::Block;

const engine::Size kCell(64, 64);
const engine::Size kBoard(609, 672);

// The demo's five blocks that tile the 5 x 5 frame.
const char* const kDemoArgs = R"({"system_key": "p_figure_1", "block_num": 5,
    "point_x": [40, 150, 490, 490, 260], "point_y": [100, 566, 300, 440, 60],
    "block_info": ["{1,1,1,1,0,0,1,0,0}", "{0,0,0,0,1,1,1,1,1,1}", "{1,1,0,1,0,1}", "{1,1,1,1}",
                   "{1,1,0,0,1,1,1,1}"],
    "block_widths": [3, 5, 2, 2, 4], "block_heights": [3, 2, 3, 2, 2],
    "solutions": "{0,0,0,1,1,0,2,2,2,1,0,2,3,3,1,4,4,3,3,1,4,4,4,4,1}",
    "solution_width": 5, "solution_height": 5})";

engine::RefPtr<engine::Dictionary> Args(const std::string& json) {
    return engine::RefPtr<engine::Dictionary>(JsonParser::parseToDictionary(json.c_str()));
}

// One block of the given mask at p, on the demo board.
FigureFrameModel OneBlock(const std::string& mask, int width, int height, engine::Point p) {
    FigureFrameModel model;
    const std::string json = "{\"system_key\": \"k\", \"block_num\": 1, \"point_x\": [" +
                             std::to_string(static_cast<int>(p.x)) + "], \"point_y\": [" +
                             std::to_string(static_cast<int>(p.y)) + "], \"block_info\": [\"" + mask +
                             "\"], \"block_widths\": [" + std::to_string(width) + "], \"block_heights\": [" +
                             std::to_string(height) +
                             "], \"solutions\": \"{0}\", \"solution_width\": 1, \"solution_height\": 1}";
    EXPECT_TRUE(model.Load(Args(json).get()));
    model.SetGeometry(kCell, kBoard);
    return model;
}

// Puts the block at the lattice position whose top-left mask cell lies in
// lattice cell (col0, row0), as a drag there would.
void PlaceAt(FigureFrameModel& model, int index, int col0, int row0) {
    const engine::Point target(FigureFrameModel::kFrameLeft + kCell.width * (col0 + 1),
                               FigureFrameModel::kFrameBottom + kCell.height * (row0 + 1));
    model.MoveBy(index, target - model.block(index)->position);
}

// The visible cells of a mask as (column, row), moved to the origin.
std::vector<std::pair<int, int>> Shape(const std::vector<int>& mask, int width) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < static_cast<int>(mask.size()); ++i)
        if (mask[i]) cells.push_back({i % width, i / width});
    int min_c = 1 << 20, min_r = 1 << 20;
    for (auto& c : cells) min_c = std::min(min_c, c.first), min_r = std::min(min_r, c.second);
    for (auto& c : cells) c.first -= min_c, c.second -= min_r;
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Solves the model the way the solution list draws it: each block turned
// until its shape is the shape its cells make in the list, then dropped on
// those cells. False when a block cannot be made to fit.
bool SolveFromSolutionList(FigureFrameModel& model) {
    const int sw = model.solution_width(), sh = model.solution_height();
    for (int t = 0; t < model.block_count(); ++t) {
        std::vector<int> mask(model.solutions().size(), 0);
        int min_c = sw, min_r = sh;
        for (int i = 0; i < static_cast<int>(mask.size()); ++i)
            if (model.solutions()[i] == t) {
                mask[i] = 1;
                min_c = std::min(min_c, i % sw);
                min_r = std::min(min_r, i / sw);
            }
        const auto wanted = Shape(mask, sw);
        int turns = 0;
        while (Shape(model.block(t)->mask, model.block(t)->width) != wanted && turns < 4) {
            model.Rotate(t);
            ++turns;
        }
        if (turns == 4) return false;
        // The block's own top-left cell may be empty: its box starts at the
        // first row and column the shape reaches.
        PlaceAt(model, t, min_c, sh - 1 - min_r);
        if (!model.Drop(t)) return false;
    }
    return true;
}

TEST(FigureFrameModelTest, DemoBlocksAreReadWithTheirMasksAndPlaces) {
    FigureFrameModel model;
    ASSERT_TRUE(model.Load(Args(kDemoArgs).get()));
    model.SetGeometry(kCell, kBoard);
    ASSERT_EQ(model.block_count(), 5);
    EXPECT_EQ(model.element_key(), "p_figure_1");
    EXPECT_EQ(model.block(1)->width, 5);
    EXPECT_EQ(model.block(1)->height, 2);
    EXPECT_EQ(model.block(1)->position, engine::Point(150, 566));
    EXPECT_EQ(model.block(3)->mask, (std::vector<int>{1, 1, 1, 1}));
    // 380 / 64: five cells each way, all empty.
    EXPECT_EQ(model.frame_columns(), 5);
    EXPECT_EQ(model.frame_rows(), 5);
    EXPECT_EQ(std::count(model.frame_cells().begin(), model.frame_cells().end(), FigureFrameModel::kEmptyCell),
              25);
    EXPECT_FALSE(model.IsSolved());
    EXPECT_EQ(model.block(5), nullptr);
}

TEST(FigureFrameModelTest, DataThatWouldIndexOutsideItsArraysIsRefused) {
    const struct {
        const char* what;
        std::string from;
        std::string to;
    } cases[] = {
        {"no blocks", "\"block_num\": 5", "\"block_num\": 0"},
        {"a negative count", "\"block_num\": 5", "\"block_num\": -2"},
        {"more blocks than places", "\"block_num\": 5", "\"block_num\": 6"},
        {"a short x list", "[40, 150, 490, 490, 260]", "[40, 150]"},
        {"a mask too short", "\"{1,1,1,1}\"", "\"{1,1,1}\""},
        {"a mask too long", "\"{1,1,1,1}\"", "\"{1,1,1,1,1}\""},
        {"a mask that is no list", "\"{1,1,1,1}\"", "\"1,1,1,1\""},
        {"a block without width", "[3, 5, 2, 2, 4]", "[3, 5, 2, 0, 4]"},
        {"a solution without width", "\"solution_width\": 5", "\"solution_width\": 0"},
        {"no solutions", "\"solutions\"", "\"no_solutions\""},
        {"no key", "\"system_key\"", "\"no_key\""},
        {"heights of the wrong kind", "[3, 5, 2, 2, 4]", "\"3, 5, 2, 2, 4\""},
    };
    for (const auto& c : cases) {
        std::string json = kDemoArgs;
        const std::size_t at = json.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        json.replace(at, c.from.size(), c.to);
        testing_support::PlatformCapture capture;
        FigureFrameModel model;
        EXPECT_FALSE(model.Load(Args(json).get())) << c.what;
        EXPECT_EQ(capture.assertTexts().size(), 1u) << c.what;
        EXPECT_EQ(model.block_count(), 0) << c.what;
        model.SetGeometry(kCell, kBoard);
        EXPECT_FALSE(model.IsSolved()) << c.what;
        EXPECT_FALSE(model.Drop(0)) << c.what;
    }
    testing_support::PlatformCapture capture;
    FigureFrameModel model;
    EXPECT_FALSE(model.Load(nullptr));
    EXPECT_EQ(capture.assertTexts().size(), 1u);
}

TEST(FigureFrameModelTest, CellWithoutAreaLeavesNoLatticeAndNoDivision) {
    testing_support::PlatformCapture capture;
    FigureFrameModel model;
    ASSERT_TRUE(model.Load(Args(kDemoArgs).get()));
    model.SetGeometry(engine::Size(0, 64), kBoard);
    EXPECT_EQ(capture.assertTexts().size(), 1u);
    EXPECT_EQ(model.frame_columns(), 0);
    EXPECT_FALSE(model.Drop(0));
}

TEST(FigureFrameModelTest, QuarterTurnIsClockwiseAndFourComeBack) {
    // X X X
    // X . .
    FigureFrameModel model = OneBlock("{1,1,1,1,0,0}", 3, 2, engine::Point(300, 100));
    ASSERT_TRUE(model.Rotate(0));
    // X X
    // . X
    // . X
    EXPECT_EQ(model.block(0)->width, 2);
    EXPECT_EQ(model.block(0)->height, 3);
    EXPECT_EQ(model.block(0)->mask, (std::vector<int>{1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(model.block(0)->position, engine::Point(300, 100));
    for (int i = 0; i < 3; ++i) model.Rotate(0);
    EXPECT_EQ(model.block(0)->mask, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(model.block(0)->width, 3);
    EXPECT_FALSE(model.Rotate(1));
}

TEST(FigureFrameModelTest, NearestLatticePosition) {
    const struct {
        float v, s;
        int index;
    } cases[] = {
        {0, 64, 0},    {10, 64, 0},   {63, 64, 0},  {64, 64, 0},  {95, 64, 0},
        {96, 64, 1},   {128, 64, 1},  {159, 64, 1}, {160, 64, 2}, {320, 64, 4},
        {350.5f, 64, 4}, {352, 64, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureFrameModel::GetBlockZeroIndex(c.v, c.s), c.index) << c.v << " / " << c.s;
}

TEST(FigureFrameModelTest, DragKeepsEveryCellOnTheBoard) {
    // A 2 x 3 box: cells reach w / 2 left, w * 1.5 right, h * 1.5 above and
    // h * 1.5 below the position.
    FigureFrameModel model = OneBlock("{1,1,0,1,0,1}", 2, 3, engine::Point(300, 300));
    const struct {
        engine::Point delta;
        engine::Point at;
    } cases[] = {
        {{10, -20}, {310, 280}},
        {{-1000, 0}, {32, 280}},
        {{0, -1000}, {32, 96}},
        {{2000, 0}, {609 - 96, 96}},
        {{0, 2000}, {609 - 96, 672 - 96}},
    };
    for (const auto& c : cases) EXPECT_EQ(model.MoveBy(0, c.delta), c.at) << c.delta.x << "," << c.delta.y;
}

TEST(FigureFrameModelTest, DropSnapsToTheNearestLatticePositionOrIsRefused) {
    const struct {
        const char* what;
        engine::Point at;
        bool attached;
        engine::Point snapped;  // where an attached block lies
    } cases[] = {
        // Lattice (0, 0) for a 2 x 2 square: its top-left cell in row 0
        // would leave its bottom row outside.
        {"a bottom row below the lattice", {140, 178}, false, {}},
        {"on lattice column 0, row 1", {140, 178 + 64}, true, {140, 242}},
        {"off by less than half a cell", {160, 250}, true, {140, 242}},
        {"more than half a cell further right", {175, 250}, true, {204, 242}},
        {"left of the frame", {70, 250}, false, {}},
        {"below the frame", {140, 100}, false, {}},
        {"past the right edge", {396, 306}, false, {}},
        {"on the top right corner", {332, 434}, true, {332, 434}},
        {"above the top row", {332, 500}, false, {}},
    };
    for (const auto& c : cases) {
        FigureFrameModel model = OneBlock("{1,1,1,1}", 2, 2, c.at);
        EXPECT_EQ(model.Drop(0), c.attached) << c.what;
        EXPECT_EQ(model.block(0)->attached, c.attached) << c.what;
        if (c.attached) {
            EXPECT_EQ(model.block(0)->position, c.snapped) << c.what;
        } else {
            EXPECT_EQ(model.block(0)->position, c.at) << c.what << ": a refused block stays where it lies";
        }
    }
}

TEST(FigureFrameModelTest, DropCoversOnlyTheShapesCellsAndNeverAnotherBlocks) {
    FigureFrameModel model;
    ASSERT_TRUE(model.Load(Args(kDemoArgs).get()));
    model.SetGeometry(kCell, kBoard);
    // Block 2 (X X / . X / . X) with its top-left cell on lattice (0, 4).
    PlaceAt(model, 2, 0, 4);
    ASSERT_TRUE(model.Drop(2));
    EXPECT_EQ(model.FrameCell(0, 4), 2);
    EXPECT_EQ(model.FrameCell(1, 4), 2);
    EXPECT_EQ(model.FrameCell(0, 3), FigureFrameModel::kEmptyCell) << "a hidden cell covers nothing";
    EXPECT_EQ(model.FrameCell(1, 2), 2);
    // The square onto a covered cell is refused; beside it, it fits into
    // the hidden cells' room.
    PlaceAt(model, 3, 1, 3);
    EXPECT_FALSE(model.Drop(3));
    PlaceAt(model, 3, 2, 4);
    EXPECT_TRUE(model.Drop(3));
    // Lifting empties the block's cells.
    model.Lift(2);
    EXPECT_FALSE(model.block(2)->attached);
    EXPECT_EQ(model.FrameCell(0, 4), FigureFrameModel::kEmptyCell);
    EXPECT_EQ(model.FrameCell(2, 4), 3);
}

TEST(FigureFrameModelTest, FrameIsSolvedWhenEveryBlockIsAttachedAndNotAfterALift) {
    FigureFrameModel model;
    ASSERT_TRUE(model.Load(Args(kDemoArgs).get()));
    model.SetGeometry(kCell, kBoard);
    ASSERT_TRUE(SolveFromSolutionList(model));
    EXPECT_TRUE(model.IsSolved());
    EXPECT_EQ(std::count(model.frame_cells().begin(), model.frame_cells().end(), FigureFrameModel::kEmptyCell),
              0);
    model.Lift(4);
    EXPECT_FALSE(model.IsSolved());
    // Dropped back where it was, the frame is whole again.
    EXPECT_TRUE(model.Drop(4));
    EXPECT_TRUE(model.IsSolved());
}

TEST(FigureFrameModelTest, ShownAnswerDrawsTheSolutionTopRowInTheFramesTopRow) {
    FigureFrameModel model;
    ASSERT_TRUE(model.Load(Args(kDemoArgs).get()));
    model.SetGeometry(kCell, kBoard);
    const std::vector<FigureFrameModel::AnswerCell> cells = model.ShowAnswer();
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells[0].picture, 0);
    EXPECT_EQ(cells[0].centre, model.FrameCellCentre(0, 4));
    EXPECT_EQ(cells[4].picture, 1);
    EXPECT_EQ(cells[4].centre, model.FrameCellCentre(4, 4));
    EXPECT_EQ(cells[24].centre, model.FrameCellCentre(4, 0));
    EXPECT_TRUE(model.IsSolved());
    EXPECT_FALSE(model.Drop(0));
}

}  // namespace
