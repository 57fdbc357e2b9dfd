/*
 * Keeps the puzzle's state in two tables that mirror each other: the block on each cell, and the
 * cell of each block number. ResetByArgs builds both and has to run first; after that PutBlock and
 * ReturnToSlot change the two together, and ShowAnswer goes through PutBlock. IsComplete judges
 * the board and leaves the blocks in conflict in a list that ReturnInvalidBlocks works from. Cell
 * indexes are places in a list without the missing cells, so neighbours are looked up by key and
 * not by index arithmetic.
 */
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"

namespace {

// The order of the array is kept, since for "solution" the place of a key decides its block. An
// absent array gives an empty list.
std::vector<std::string> ReadKeys(const engine::Dictionary* args, const char* key) {
    std::vector<std::string> keys;
    const engine::Array* array = puzzle_args::Array(args, key);
    if (!array) return keys;
    for (engine::Ref* element : *array)
        if (const auto* text = engine::as<engine::String>(element)) keys.push_back(text->str());
    return keys;
}

}  // namespace

std::string ArrangeNumModel::KeyOf(int i, int j) {
    return "{" + std::to_string(i) + "," + std::to_string(j) + "}";
}

// 10 slots of width 100 in a usable width of 600 need ceil(1000 / 600) = 2 rows; 10 / 2 = 5 is odd
// and becomes 6 per row, and 2 rows of 6 hold them.
ArrangeNumModel::SlotRows ArrangeNumModel::HomeSlotRows(int block_num, float slot_width, float usable_width) {
    SlotRows layout;
    if (block_num <= 0) return layout;
    int rows = usable_width > 0 ? static_cast<int>(std::ceil(block_num * slot_width / usable_width)) : 1;
    // At least one row keeps the division below from dividing by zero; no more rows than blocks
    // keeps its result at 1 or more.
    rows = std::max(1, std::min(rows, block_num));
    int per_row = block_num / rows;
    if (per_row % 2 == 1) ++per_row;
    per_row = std::max(1, per_row);
    // An even count can leave slots past the last row (9 blocks in 2 rows
    // of 4): they get rows of their own instead of falling below the board.
    layout.rows = std::max(rows, (block_num + per_row - 1) / per_row);
    layout.per_row = per_row;
    return layout;
}

ArrangeNumModel::Problems ArrangeNumModel::ResetByArgs(const engine::Dictionary* args) {
    Problems problems;
    // Absent sizes and negative ones are 0.
    x_size_ = y_size_ = block_num_ = 0;
    puzzle_args::Int(args, "x_size", x_size_);
    puzzle_args::Int(args, "y_size", y_size_);
    puzzle_args::Int(args, "block_num", block_num_);
    x_size_ = std::max(0, x_size_);
    y_size_ = std::max(0, y_size_);
    block_num_ = std::max(0, block_num_);
    problems.no_blocks = block_num_ == 0;
    solution_ = ReadKeys(args, "solution");

    cells_.clear();
    cell_by_key_.clear();
    // Column by column, each from the top row, as the cells are laid out.
    for (int i = 0; i < x_size_; ++i)
        for (int j = 0; j < y_size_; ++j) {
            Cell cell;
            cell.i = i;
            cell.j = j;
            cell.key = KeyOf(i, j);
            cell_by_key_[cell.key] = static_cast<int>(cells_.size());
            cells_.push_back(cell);
        }
    // The keys are marked first and the cells dropped afterwards, because dropping one at once
    // would shift the indexes that cell_by_key_ still holds. A key listed twice is reported the
    // second time.
    std::vector<bool> missing(cells_.size(), false);
    for (const std::string& key : ReadKeys(args, "invalid_coords")) {
        auto found = cell_by_key_.find(key);
        if (found == cell_by_key_.end() || missing[found->second])
            problems.unknown_invalid_coords.push_back(key);
        else
            missing[found->second] = true;
    }
    std::vector<Cell> kept;
    for (std::size_t c = 0; c < cells_.size(); ++c)
        if (!missing[c]) kept.push_back(cells_[c]);
    cells_ = std::move(kept);
    // Dropping cells renumbers the rest: in a 2 x 2 grid without "{0,1}", "{1,0}" moves from index
    // 2 to 1. The map has to be built again.
    cell_by_key_.clear();
    for (std::size_t c = 0; c < cells_.size(); ++c) cell_by_key_[cells_[c].key] = static_cast<int>(c);

    cell_of_block_.assign(block_num_ + 1, kNoCell);
    invalid_blocks_.clear();
    return problems;
}

int ArrangeNumModel::CellIndex(const std::string& key) const {
    auto found = cell_by_key_.find(key);
    return found == cell_by_key_.end() ? kNoCell : found->second;
}

int ArrangeNumModel::CellOfBlock(int number) const {
    return number >= 1 && number <= block_num_ ? cell_of_block_[number] : kNoCell;
}

int ArrangeNumModel::BlockOnCell(int cell) const {
    return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].block : 0;
}

// Block 3 on cell 5 dropped on cell 2, where block 7 lies: both are lifted, 7 gets cell 5 and 3
// gets cell 2. Had 3 come from home, 7 would keep the kNoCell set below, which means home.
bool ArrangeNumModel::PutBlock(int number, int cell) {
    if (number < 1 || number > block_num_ || cell < 0 || cell >= static_cast<int>(cells_.size())) return false;
    const int old = cells_[cell].block;
    const int from = cell_of_block_[number];
    // Both let go of each other first, so a block dropped on its own cell
    // simply stays.
    if (old) cell_of_block_[old] = kNoCell;
    if (from != kNoCell) cells_[from].block = 0;
    if (old && old != number) {
        if (from != kNoCell) {
            cells_[from].block = old;
            cell_of_block_[old] = from;
        }
    }
    cells_[cell].block = number;
    cell_of_block_[number] = cell;
    return true;
}

void ArrangeNumModel::ReturnToSlot(int number) {
    if (number < 1 || number > block_num_) return;
    const int cell = cell_of_block_[number];
    if (cell != kNoCell) cells_[cell].block = 0;
    cell_of_block_[number] = kNoCell;
}

bool ArrangeNumModel::IsComplete() {
    invalid_blocks_.clear();
    // A grid without cells (missing sizes) has nothing to solve.
    bool complete = !cells_.empty();
    // The scan goes on after a failure so that the list of conflicts is whole. Both blocks of a
    // touching pair are listed, as each finds the other.
    for (int c = 0; c < static_cast<int>(cells_.size()); ++c) {
        if (!cells_[c].block) {
            complete = false;
            continue;
        }
        if (!IsValid(c)) {
            complete = false;
            invalid_blocks_.push_back(cells_[c].block);
        }
    }
    return complete;
}

bool ArrangeNumModel::IsValid(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(cells_.size())) return true;
    const Cell& c = cells_[cell];
    if (!c.block) return true;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
            if (di == 0 && dj == 0) continue;
            if (IsAdjacentNumber(c.block, c.i + di, c.j + dj)) return false;
        }
    return true;
}

bool ArrangeNumModel::IsAdjacentNumber(int number, int i, int j) const {
    // Neighbours beyond the edge end here. A missing cell inside the grid passes, but its index is
    // kNoCell, which BlockOnCell turns into 0, so it counts as empty.
    if (!IsValidCoord(i, j)) return false;
    const int block = BlockOnCell(CellIndexAt(i, j));
    return block && std::abs(block - number) <= 1;
}

void ArrangeNumModel::ReturnInvalidBlocks() {
    // The list dates from the last IsComplete; moves made since then are not taken into account.
    for (int number : invalid_blocks_) ReturnToSlot(number);
    invalid_blocks_.clear();
}

bool ArrangeNumModel::ShowAnswer() {
    bool whole = !solution_.empty() && static_cast<int>(solution_.size()) >= block_num_;
    for (int k = 0; k < block_num_ && k < static_cast<int>(solution_.size()); ++k) {
        const int cell = CellIndex(solution_[k]);
        if (cell == kNoCell) {
            whole = false;
            continue;
        }
        // With distinct keys, a later block cannot disturb an earlier one: PutBlock moves just the
        // dropped block and the one on its target cell.
        PutBlock(k + 1, cell);
    }
    return whole;
}
