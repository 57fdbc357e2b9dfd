/*
 * Holds the puzzle's rules as plain data: Load reads the blocks, SetGeometry lays out the lattice,
 * and the moves change positions, masks and lattice marks. A move runs Lift, then MoveBy or
 * Rotate, then Drop. Lift must come first because Drop refuses a cell that is marked, even by the
 * same block. Each lattice cell stores the type of the block on it, and a block's attached flag is
 * set together with its marks. Solving depends on those flags, not on a comparison with the stored
 * solution.
 */
#include "puzzles/figure_frame/model/figure_frame_model.h"

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/figure_frame/model/figure_frame_model";

}  // namespace

void FigureFrameModel::Clear() {
    blocks_.clear();
    element_key_.clear();
    solutions_.clear();
    solution_width_ = solution_height_ = 0;
    // The lattice keeps its last size here; SetGeometry gives it a new one.
    frame_cells_.assign(frame_columns_ * frame_rows_, kEmptyCell);
    answer_shown_ = false;
}

// Everything is read into locals and stored only after the last check, so a refusal at any block
// leaves the model as Clear made it.
bool FigureFrameModel::Load(const engine::Dictionary* args) {
    Clear();
    int count = 0;
    std::vector<int> xs, ys, widths, heights;
    engine::Array* infos = puzzle_args::Array(args, "block_info");
    // Null args give a null key, and the && chain below tests key before it uses args for the
    // solutions.
    auto* key = args ? engine::as<engine::String>(args->objectForKey("system_key")) : nullptr;
    std::vector<int> solutions;
    int solution_width = 0, solution_height = 0;
    // Arrays of integers only; the solutions and each block's mask are braced
    // lists ("{1,0,1}").
    const bool read =
        puzzle_args::Int(args, "block_num", count) &&
        puzzle_args::IntList(puzzle_args::Array(args, "point_x"), xs) &&
        puzzle_args::IntList(puzzle_args::Array(args, "point_y"), ys) &&
        puzzle_args::IntList(puzzle_args::Array(args, "block_widths"), widths) &&
        puzzle_args::IntList(puzzle_args::Array(args, "block_heights"), heights) && infos && key &&
        puzzle_args::IntList(engine::as<engine::String>(args->objectForKey("solutions")), solutions) &&
        puzzle_args::Int(args, "solution_width", solution_width) &&
        puzzle_args::Int(args, "solution_height", solution_height);
    // Every array must reach every block.
    const auto reaches = [count](std::size_t size) { return size >= static_cast<std::size_t>(count); };
    // The count is tested before reaches runs, since a negative one would turn into a huge size in
    // the cast. Longer arrays are accepted and their surplus is ignored.
    if (!read || count < 1 || !reaches(xs.size()) || !reaches(ys.size()) || !reaches(widths.size()) ||
        !reaches(heights.size()) || !reaches(infos->count()) || solution_width < 1 || solution_height < 1) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    std::vector<Block> blocks(count);
    for (int i = 0; i < count; ++i) {
        Block& block = blocks[i];
        block.type = i;
        block.position = engine::Point(static_cast<float>(xs[i]), static_cast<float>(ys[i]));
        block.width = widths[i];
        block.height = heights[i];
        // A mask must fill its box exactly: the quarter turn reads it by
        // its width and height.
        if (block.width < 1 || block.height < 1 ||
            !puzzle_args::IntList(engine::as<engine::String>(infos->objectAtIndex(i)), block.mask) ||
            block.mask.size() !=
                static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height)) {
            PM_FAILED_CHECK(kSourcePath);
            return false;
        }
    }
    blocks_ = std::move(blocks);
    element_key_ = key->str();
    solutions_ = std::move(solutions);
    solution_width_ = solution_width;
    solution_height_ = solution_height;
    return true;
}

void FigureFrameModel::SetGeometry(const engine::Size& cell, const engine::Size& board) {
    cell_ = cell;
    board_ = board;
    frame_columns_ = frame_rows_ = 0;
    if (cell.width < 1 || cell.height < 1) {
        PM_FAILED_CHECK(kSourcePath);
    } else {
        // Only whole cells count: a cell 60 wide gives 380 / 60 = 6.33, so 6 columns.
        frame_columns_ = static_cast<int>(kFrameRoom / cell.width);
        frame_rows_ = static_cast<int>(kFrameRoom / cell.height);
    }
    frame_cells_.assign(static_cast<std::size_t>(frame_columns_) * frame_rows_, kEmptyCell);
    // The marks were just wiped, so no block may go on counting as attached.
    for (Block& block : blocks_) block.attached = false;
}

const FigureFrameModel::Block* FigureFrameModel::block(int index) const {
    return ValidIndex(index) ? &blocks_[index] : nullptr;
}

int FigureFrameModel::FrameCell(int column, int row) const {
    if (column < 0 || column >= frame_columns_ || row < 0 || row >= frame_rows_) return kEmptyCell;
    // Rows are stored from the bottom up: with 6 columns, column 2 of row 3 is entry 3 * 6 + 2 =
    // 20.
    return frame_cells_[row * frame_columns_ + column];
}

// Frame cells may stay empty: any arrangement with every block attached counts as solved.
bool FigureFrameModel::IsSolved() const {
    if (answer_shown_) return true;
    if (blocks_.empty()) return false;
    for (const Block& block : blocks_)
        if (!block.attached) return false;
    return true;
}

void FigureFrameModel::Lift(int index) {
    if (!ValidIndex(index)) return;
    Block& block = blocks_[index];
    // The marks are found by type, not by position, so the lift works for any mask and does
    // nothing to the lattice for a loose block.
    for (int& cell : frame_cells_)
        if (cell == block.type) cell = kEmptyCell;
    block.attached = false;
}

// The position is the centre of the mask's first column and second row, so the edges lie unevenly
// around it. For cells of 60 and a mask 3 wide and 2 high, x runs from 30 to the board's width -
// 150, and y from 30 to its height - 90. Empty mask cells count too.
engine::Point FigureFrameModel::ClampedPosition(const Block& block, const engine::Point& p) const {
    const float w = cell_.width, h = cell_.height;
    const float columns = static_cast<float>(block.width), rows = static_cast<float>(block.height);
    engine::Point out = p;
    if (p.x - w / 2 < 0) out.x = w / 2;
    if (p.y - h * (rows - 1.5f) < 0) out.y = h * (rows - 1.5f);
    // The far edges are tested on the unclamped position, as the near ones.
    if (w * (columns - 0.5f) + p.x > board_.width) out.x = board_.width - w * (columns - 0.5f);
    if (1.5f * h + p.y > board_.height) out.y = board_.height - 1.5f * h;
    return out;
}

// Leaves the lattice marks alone, so an attached block has to be lifted before it is moved.
engine::Point FigureFrameModel::MoveBy(int index, const engine::Point& delta) {
    if (!ValidIndex(index)) return engine::Point();
    Block& block = blocks_[index];
    block.position = ClampedPosition(block, block.position + delta);
    return block.position;
}

bool FigureFrameModel::Rotate(int index) {
    if (!ValidIndex(index)) return false;
    Block& block = blocks_[index];
    // The turned mask is built aside, because the loop still reads the old one by its old width. A
    // mask 3 wide with rows 1 2 3 and 4 5 6 becomes 2 wide with rows 4 1, 5 2 and 6 3.
    std::vector<int> turned;
    turned.reserve(block.mask.size());
    // Old column i read from the bottom row up becomes new row i.
    for (int i = 0; i < block.width; ++i)
        for (int row = block.height - 1; row >= 0; --row) {
            const int from = row * block.width + i;
            if (from >= static_cast<int>(block.mask.size())) {
                PM_FAILED_CHECK(kSourcePath);
                return false;
            }
            turned.push_back(block.mask[from]);
        }
    block.mask = std::move(turned);
    std::swap(block.width, block.height);
    return true;
}

// Offset 0 stands for index -1, so the plain quotient is already the rounded-up choice. With s =
// 60, v = 100 gives 1 and the remainder 40 keeps it; v = 80 gives 1 and the remainder 20 lowers it
// to 0. A quotient of 0 stays 0, and a size below 1 returns early to avoid a modulo by zero.
int FigureFrameModel::GetBlockZeroIndex(float v, float s) {
    const int whole_size = static_cast<int>(s);
    if (whole_size <= 0) return 0;
    int n = static_cast<int>(v / s);
    if (n != 0 && static_cast<int>(v) % whole_size < whole_size / 2) --n;
    return n;
}

// Only cells of the shape are tested, so empty corners of the mask may hang outside the lattice.
// On false the list may be partly filled and must not be used.
bool FigureFrameModel::FrameIndexes(const Block& block, int col0, int row0, std::vector<int>* indexes) const {
    indexes->clear();
    for (int i = 0; i < static_cast<int>(block.mask.size()); ++i) {
        if (!block.IsVisible(i)) continue;
        // The block's top row lies in row0, its lower rows below it.
        const int column = col0 + i % block.width;
        const int row = row0 - i / block.width;
        if (column < 0 || column >= frame_columns_ || row < 0 || row >= frame_rows_) return false;
        indexes->push_back(row * frame_columns_ + column);
    }
    return true;
}

bool FigureFrameModel::Drop(int index) {
    if (!ValidIndex(index) || answer_shown_) return false;
    Block& block = blocks_[index];
    const float w = cell_.width, h = cell_.height;
    if (w < 1 || h < 1) return false;
    const float a = block.position.x - kFrameLeft;
    const float b = block.position.y - kFrameBottom;
    if (a < 0 || b < 0 || block.width * w + a > kDropRightLimit || block.height * h + b < kFrameBottom)
        return false;
    // With cells of 60, a block at (180, 300) has offsets 104 and 186, which give column 1 and row
    // 2; if it fits, it snaps to (196, 294).
    const int col0 = GetBlockZeroIndex(a, w);
    const int row0 = GetBlockZeroIndex(b, h);
    std::vector<int> cells;
    if (!FrameIndexes(block, col0, row0, &cells)) return false;
    // All cells are tested before the first is marked, so a refused drop leaves no marks behind.
    for (int cell : cells)
        if (frame_cells_[cell] != kEmptyCell) return false;
    for (int cell : cells) frame_cells_[cell] = block.type;
    block.position = engine::Point(kFrameLeft + w * (col0 + 1), kFrameBottom + h * (row0 + 1));
    block.attached = true;
    return true;
}

engine::Point FigureFrameModel::ElementCentre(const Block& block, int index) const {
    // Guards the division by the width.
    if (block.width < 1) return block.position;
    const int column = index % block.width, row = index / block.width;
    return engine::Point(block.position.x + cell_.width * column, block.position.y + cell_.height * (1 - row));
}

// The height has one step more than the x because a block's position lies one row below its top
// row. With cells of 60, cell (0, 0) is centred at (136, 234).
engine::Point FigureFrameModel::FrameCellCentre(int column, int row) const {
    return engine::Point(kFrameLeft + cell_.width * (column + 1), kFrameBottom + cell_.height * (row + 2));
}

std::vector<FigureFrameModel::AnswerCell> FigureFrameModel::AnswerCells() const {
    std::vector<AnswerCell> cells;
    if (solution_width_ < 1) return cells;
    for (int i = 0; i < static_cast<int>(solutions_.size()); ++i) {
        // The top solution row lies in lattice row solution_height - 1.
        const int column = i % solution_width_;
        // This is the lattice row plus one, which is why the height below adds 1 where
        // FrameCellCentre adds 2. For a 6 by 6 solution and cells of 60, entry 7 has column 1 and
        // row 5, centred at (196, 474).
        const int row = solution_height_ - i / solution_width_;
        cells.push_back({solutions_[i], engine::Point(kFrameLeft + cell_.width * (column + 1),
                                                      kFrameBottom + cell_.height * (row + 1))});
    }
    return cells;
}

std::vector<FigureFrameModel::AnswerCell> FigureFrameModel::ShowAnswer() {
    // The flag alone makes IsSolved true and Drop refuse; the blocks and their marks stay as they
    // were. Clear resets it.
    answer_shown_ = true;
    return AnswerCells();
}
