// The arrange numbers rules without sprites: reading the grid, the drops
// and swaps, the solved test with its conflicts, the home slots' rows and
// the shown answer.
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace {

using Model = ArrangeNumModel;

engine::Array* Keys(const std::vector<const char*>& keys) {
    engine::Array* array = engine::Array::create();
    for (const char* key : keys) array->addObject(engine::String::create(key));
    return array;
}

// The demo's grid: 4 x 3 without its corners, 8 blocks.
engine::RefPtr<engine::Dictionary> DemoArgs() {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    args->setObject(engine::Integer::create(4), "x_size");
    args->setObject(engine::Integer::create(3), "y_size");
    args->setObject(engine::Integer::create(8), "block_num");
    args->setObject(Keys({"{0,0}", "{3,0}", "{0,2}", "{3,2}"}), "invalid_coords");
    args->setObject(Keys({"{1,1}", "{3,1}", "{1,0}", "{1,2}", "{2,0}", "{2,2}", "{0,1}", "{2,1}"}), "solution");
    return args;
}

Model Demo() {
    Model model;
    model.ResetByArgs(DemoArgs().get());
    return model;
}

int Cell(const Model& model, const char* key) {
    return model.CellIndex(key);
}

TEST(ArrangeNumModelTest, ReadsTheGridWithoutItsMissingCellsAndEveryBlockAtHome) {
    Model model = Demo();
    EXPECT_EQ(model.cells().size(), 8u);
    EXPECT_EQ(Cell(model, "{0,0}"), Model::kNoCell);
    EXPECT_NE(Cell(model, "{1,0}"), Model::kNoCell);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(model.CellOfBlock(n), Model::kNoCell) << n;
    EXPECT_FALSE(model.IsComplete());
}

TEST(ArrangeNumModelTest, BadArgumentsGiveAnEmptyOrSmallerBoard) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, int>> ints;
        std::vector<const char*> invalid;
        std::size_t cells;
        int blocks;
        bool no_blocks;
        std::vector<std::string> unknown;
    } cases[] = {
        {"nothing", {}, {}, 0, 0, true, {}},
        {"no block count", {{"x_size", 3}, {"y_size", 2}}, {}, 6, 0, true, {}},
        {"no rows", {{"x_size", 3}, {"block_num", 2}}, {}, 0, 2, false, {}},
        {"negative sizes", {{"x_size", -3}, {"y_size", 2}, {"block_num", -1}}, {}, 0, 0, true, {}},
        {"missing cells outside the grid, repeated or not keys",
         {{"x_size", 2}, {"y_size", 2}, {"block_num", 3}},
         {"{1,1}", "{2,0}", "{1,1}", "junk", "{0, 0}"},
         3,
         3,
         false,
         {"{2,0}", "{1,1}", "junk", "{0, 0}"}},
    };
    for (const auto& c : cases) {
        auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
        for (const auto& [key, value] : c.ints) args->setObject(engine::Integer::create(value), key);
        if (!c.invalid.empty()) args->setObject(Keys(c.invalid), "invalid_coords");
        Model model;
        const Model::Problems problems = model.ResetByArgs(c.ints.empty() ? nullptr : args.get());
        EXPECT_EQ(model.cells().size(), c.cells) << c.what;
        EXPECT_EQ(model.block_num(), c.blocks) << c.what;
        EXPECT_EQ(problems.no_blocks, c.no_blocks) << c.what;
        EXPECT_EQ(problems.unknown_invalid_coords, c.unknown) << c.what;
        // Nothing to place is nothing solved.
        if (c.cells == 0) {
            EXPECT_FALSE(model.IsComplete()) << c.what;
        }
        EXPECT_FALSE(model.ShowAnswer()) << c.what;
    }
}

TEST(ArrangeNumModelTest, DropsSwapWithACellAndSendTheDisplacedBlockHomeFromHome) {
    Model model = Demo();
    const int a = Cell(model, "{1,1}"), b = Cell(model, "{2,1}");
    const struct {
        const char* what;
        int block;
        int cell;
        bool taken;
        // The cells of blocks 1, 2 and 3 afterwards.
        int cell_1, cell_2, cell_3;
    } steps[] = {
        {"1 from home onto an empty cell", 1, a, true, a, Model::kNoCell, Model::kNoCell},
        {"2 from home onto 1's cell: 1 goes home", 2, a, true, Model::kNoCell, a, Model::kNoCell},
        {"1 from home onto another cell", 1, b, true, b, a, Model::kNoCell},
        {"2 from its cell onto 1's: they swap", 2, b, true, a, b, Model::kNoCell},
        {"2 onto its own cell: it stays", 2, b, true, a, b, Model::kNoCell},
        {"no such block", 9, b, false, a, b, Model::kNoCell},
        {"no such cell", 3, Model::kNoCell, false, a, b, Model::kNoCell},
        {"3 onto an empty cell", 3, Cell(model, "{1,0}"), true, a, b, Cell(model, "{1,0}")},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(model.PutBlock(s.block, s.cell), s.taken) << s.what;
        EXPECT_EQ(model.CellOfBlock(1), s.cell_1) << s.what;
        EXPECT_EQ(model.CellOfBlock(2), s.cell_2) << s.what;
        EXPECT_EQ(model.CellOfBlock(3), s.cell_3) << s.what;
        // Each cell points back at its block.
        for (int n = 1; n <= 3; ++n) {
            if (model.CellOfBlock(n) != Model::kNoCell) {
                EXPECT_EQ(model.BlockOnCell(model.CellOfBlock(n)), n) << s.what;
            }
        }
    }
    model.ReturnToSlot(1);
    EXPECT_EQ(model.CellOfBlock(1), Model::kNoCell);
    EXPECT_EQ(model.BlockOnCell(a), 0);
}

TEST(ArrangeNumModelTest, SolvedWhenEveryCellIsFilledWithoutNeighbouringNumbers) {
    Model model = Demo();
    ASSERT_TRUE(model.ShowAnswer());
    EXPECT_TRUE(model.IsComplete());
    EXPECT_TRUE(model.invalid_blocks().empty());

    // 3 dropped on 7's cell: they swap; 3 now touches 4 (diagonally) and 7
    // touches 8 (diagonally), and nothing else conflicts.
    model.PutBlock(3, Cell(model, "{0,1}"));
    EXPECT_EQ(model.CellOfBlock(7), Cell(model, "{1,0}"));
    EXPECT_FALSE(model.IsComplete());
    std::vector<int> invalid = model.invalid_blocks();
    std::sort(invalid.begin(), invalid.end());
    EXPECT_EQ(invalid, (std::vector<int>{3, 4, 7, 8}));

    // After the wrong decision the blocks in conflict go home; the others
    // stay.
    model.ReturnInvalidBlocks();
    EXPECT_TRUE(model.invalid_blocks().empty());
    for (int n : {3, 4, 7, 8}) EXPECT_EQ(model.CellOfBlock(n), Model::kNoCell) << n;
    for (int n : {1, 2, 5, 6}) EXPECT_NE(model.CellOfBlock(n), Model::kNoCell) << n;
    EXPECT_FALSE(model.IsComplete());

    // The shown answer puts every block on its cell whatever was played.
    ASSERT_TRUE(model.ShowAnswer());
    EXPECT_TRUE(model.IsComplete());
    EXPECT_EQ(model.CellOfBlock(8), Cell(model, "{2,1}"));
}

TEST(ArrangeNumModelTest, DiagonalAndSideNeighboursCountButMissingCellsDoNot) {
    Model model = Demo();
    const struct {
        const char* what;
        const char* first;
        const char* second;
        bool conflict;
    } pairs[] = {
        {"side by side", "{1,1}", "{2,1}", true},
        {"one above the other", "{1,0}", "{1,1}", true},
        {"diagonal", "{1,0}", "{2,1}", true},
        {"two apart", "{0,1}", "{2,1}", false},
    };
    for (const auto& p : pairs) {
        Model m = Demo();
        m.PutBlock(4, m.CellIndex(p.first));
        m.PutBlock(5, m.CellIndex(p.second));
        EXPECT_EQ(!m.IsValid(m.CellIndex(p.first)), p.conflict) << p.what;
        EXPECT_EQ(!m.IsValid(m.CellIndex(p.second)), p.conflict) << p.what;
    }
    // A missing cell is a valid coordinate but never a neighbour.
    EXPECT_TRUE(model.IsValidCoord(0, 0));
    EXPECT_FALSE(model.IsAdjacentNumber(1, 0, 0));
    EXPECT_FALSE(model.IsValidCoord(4, 0));
    EXPECT_FALSE(model.IsValidCoord(0, -1));
    EXPECT_TRUE(model.IsValid(Cell(model, "{1,1}")));  // empty
}

TEST(ArrangeNumModelTest, ShownAnswerWithATooShortOrWrongSolutionPlacesWhatItCan) {
    auto args = DemoArgs();
    args->setObject(Keys({"{1,1}", "{9,9}", "{1,0}"}), "solution");
    Model model;
    model.ResetByArgs(args.get());
    EXPECT_FALSE(model.ShowAnswer());
    EXPECT_EQ(model.CellOfBlock(1), model.CellIndex("{1,1}"));
    EXPECT_EQ(model.CellOfBlock(2), Model::kNoCell);
    EXPECT_EQ(model.CellOfBlock(3), model.CellIndex("{1,0}"));
    EXPECT_EQ(model.CellOfBlock(4), Model::kNoCell);
}

TEST(ArrangeNumModelTest, HomeSlotRowsHoldEveryBlockAboveTheBoardsBottom) {
    const struct {
        int blocks;
        float slot, usable;
        int rows, per_row;
    } cases[] = {
        {8, 90, 477, 2, 4},   // the demo: two rows of four
        {7, 90, 477, 2, 4},   // 7 / 2 = 3, raised to 4
        {9, 90, 477, 3, 4},   // 9 / 2 = 4 leaves block 9 a row of its own
        {5, 90, 1000, 1, 6},  // one row; 5 is odd
        {1, 600, 477, 1, 2},  // wider than the room: still one row
        {4, 90, 0, 1, 4},     // no room: one row
        {0, 90, 477, 0, 0},   // no blocks, no layout (and no division)
    };
    for (const auto& c : cases) {
        const Model::SlotRows layout = Model::HomeSlotRows(c.blocks, c.slot, c.usable);
        EXPECT_EQ(layout.rows, c.rows) << c.blocks;
        EXPECT_EQ(layout.per_row, c.per_row) << c.blocks;
        // The row of the last slot, counted from the top, is a row of the
        // layout: its y, (rows - row - 1 + 0.5) x pitch, stays positive.
        if (c.blocks > 0) {
            EXPECT_LT((c.blocks - 1) / layout.per_row, layout.rows) << c.blocks;
        }
    }
}

}  // namespace
