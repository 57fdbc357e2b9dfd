/*
 * Holds the grid and the rules for joining endpoints. A stroke consists of the start index, the
 * selected kind and the list of path cells; TouchBegan clears it and each TouchMoved runs through
 * RunEntityAction, which tests the neighbourhood and then acts by the cell's state. A wrong move
 * rolls the whole stroke back. Reaching the partner turns both endpoints to LINKED, leaves the
 * path cells SELECTED and checks whether the board is complete.
 */
#include "puzzles/connect_same_block/model/connect_same_block_model.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "puzzles/puzzle_args.h"

ConnectSameBlockModel::Problems ConnectSameBlockModel::ResetByArgs(const engine::Dictionary* args) {
    Problems problems;
    // Everything from an earlier puzzle goes first, so an early return leaves an empty board and
    // not a mixture.
    cells_.clear();
    linked_path_.clear();
    selected_type_ = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
    start_link_index_ = -1;
    is_complete_ = false;

    const auto* asset = args ? engine::as<engine::String>(args->objectForKey("asset_name")) : nullptr;
    asset_name_ = asset ? asset->str() : "";
    problems.no_asset = asset_name_.empty();

    // Zero counts as missing in the check below, so a count that the read leaves alone gives no
    // board.
    x_num_ = y_num_ = 0;
    puzzle_args::Int(args, "x_num", x_num_);
    puzzle_args::Int(args, "y_num", y_num_);
    // A braced list only.
    std::vector<int> input;
    const bool has_input =
        puzzle_args::IntList(engine::as<engine::String>(puzzle_args::Value(args, "input_arr")), input);
    // Every cell's column and row come from the column count, and every
    // cell needs its value.
    if (x_num_ <= 0 || y_num_ <= 0 || !has_input ||
        static_cast<long long>(input.size()) != static_cast<long long>(x_num_) * y_num_) {
        // Counts of 3 and 2 need exactly 6 values. The product is taken in long long because
        // counts such as 65536 and 65536 would overflow an int.
        problems.no_board = true;
        x_num_ = y_num_ = img_x_num_ = img_y_num_ = 0;
        return problems;
    }
    img_x_num_ = img_y_num_ = 0;
    puzzle_args::Int(args, "img_x_num", img_x_num_);
    puzzle_args::Int(args, "img_y_num", img_y_num_);
    if (img_x_num_ <= 0 || img_y_num_ <= 0) {
        problems.no_art_counts = true;
        // Without usable art counts the grid's own counts stand in, and the board stays playable.
        img_x_num_ = x_num_;
        img_y_num_ = y_num_;
    }
    cells_.resize(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        int kind = input[i];
        if (kind < 0 || kind > kConnectSameBlockKinds) {
            // The cell becomes an empty one and its index is kept for the report; the rest of the
            // board is still read.
            problems.unknown_kinds.push_back(static_cast<int>(i));
            kind = 0;
        }
        cells_[i].state = kind ? kPM_CONNECT_SAME_BLOCK_STATE_STATIC : kPM_CONNECT_SAME_BLOCK_STATE_NONE;
        cells_[i].type = kind;
    }
    return problems;
}

int ConnectSameBlockModel::IndexAt(float x, float y, float cell_width, float cell_height, int x_num, int y_num) {
    if (cell_width <= 0 || cell_height <= 0 || x_num <= 0 || y_num <= 0) return -1;
    // Negative values must go before the casts, which cut towards zero and would turn -0.5 into
    // column 0. The far edges are outside the grid.
    if (x < 0 || y < 0 || x >= cell_width * x_num || y >= cell_height * y_num) return -1;
    // With cells of 50 by 50 and 6 columns, the point (120, 60) is column 2, row 1, index 2 + 1 *
    // 6 = 8.
    const int column = static_cast<int>(x / cell_width);
    const int row = static_cast<int>(y / cell_height);
    // Guards against a division that rounds up to the count for a point just inside the far edge.
    if (column >= x_num || row >= y_num) return -1;
    return column + row * x_num;
}

bool ConnectSameBlockModel::TouchBegan(int index) {
    if (is_complete_) return false;
    // Only an unfinished stroke is undone: a finished link has already left linked_path_ empty.
    RollBackLinkedblocks();
    if (InRange(index)) CheckAndUnselectBlock(index);
    return true;
}

bool ConnectSameBlockModel::TouchMoved(int index) {
    // Leaving the grid changes nothing, so the stroke can go on if the finger comes back at a cell
    // that may follow.
    if (!InRange(index)) return false;
    bool completed = false;
    if (!RunEntityAction(index, &completed)) RollBackLinkedblocks();
    return completed;
}

bool ConnectSameBlockModel::RunEntityAction(int index, bool* completed) {
    // LINKED is tested first because IsTouchedNeighbor can itself roll back. Both refusals are
    // dealt with here, hence true.
    if (cells_[index].state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED || !IsTouchedNeighbor(index)) {
        RollBackLinkedblocks();
        return true;
    }
    // The state is read again, since IsTouchedNeighbor may have emptied path cells in the
    // meantime.
    switch (cells_[index].state) {
        case kPM_CONNECT_SAME_BLOCK_STATE_NONE:
            return NoneBlockAction(index);
        case kPM_CONNECT_SAME_BLOCK_STATE_STATIC:
            return StaticBlockAction(index, completed);
        case kPM_CONNECT_SAME_BLOCK_STATE_SELECTED:
            return SelectedBlockAction(index);
        default:
            return true;
    }
}

bool ConnectSameBlockModel::IsTouchedNeighbor(int a) {
    const int start = start_link_index_;
    // With no stroke under way every cell passes; the action for its state then decides, and only
    // an endpoint can start one.
    if (start < 0) return true;
    if (linked_path_.empty()) return CheckBesideAndUpdownRollback(start, a);
    const int b = linked_path_.back();
    // Many moves fall within one cell; this one goes on to SelectedBlockAction, which adds
    // nothing.
    if (a == b) return true;
    if (a == start) {
        // Back on the start: the path goes and the endpoint is taken up
        // again by this move.
        RollBackLinkedblocks();
        return true;
    }
    if (!IsCorrectBlockNum(a, start, static_cast<int>(linked_path_.size()))) return false;
    // On from the last cell only along its row or its column.
    if (IsBesideBlock(a, b) == IsUpDownBlock(a, b)) {
        if (IsBesideBlock(a, b))
            engine::log("1 . false %d, %d", a, b);
        else
            engine::log("2 . false");
        // Two equal answers, both true or both false, break the stroke. The caller rolls back once
        // more, which is harmless on an empty path.
        RollBackLinkedblocks();
        return false;
    }
    return true;
}

bool ConnectSameBlockModel::CheckBesideAndUpdownRollback(int a, int b) {
    // The answer is turned round: a pair for which the test holds is refused, and the stroke is
    // dropped.
    if (IsBesideAndUpdown(a, b)) {
        RollBackLinkedblocks();
        return false;
    }
    return true;
}

bool ConnectSameBlockModel::IsCorrectBlockNum(int a, int start, int path_length) const {
    // The cells needed between the two along rows and columns. From column 0, row 0 to column 2,
    // row 1 that is 2 + 1 - 1 = 2, so a path of one cell is too short to have got there.
    const int d = std::abs(Column(start) - Column(a)) + std::abs(Row(start) - Row(a)) - 1;
    engine::log("%d %d", d, path_length);
    return path_length >= d;
}

bool ConnectSameBlockModel::NoneBlockAction(int index) {
    // After a link the start index is still set but the kind is cleared, so a finished stroke
    // cannot grow. The refusal makes TouchMoved roll back, which also clears the start index.
    if (start_link_index_ < 0 || selected_type_ == kPM_CONNECT_SAME_BLOCK_TYPE_NONE) return false;
    cells_[index].state = kPM_CONNECT_SAME_BLOCK_STATE_SELECTED;
    cells_[index].type = selected_type_;
    linked_path_.push_back(index);
    return true;
}

bool ConnectSameBlockModel::SelectedBlockAction(int) {
    // Crossing a path cell, of this stroke or of a finished link, neither adds nor removes
    // anything; the next new cell is still measured from the last one added.
    return start_link_index_ >= 0;
}

bool ConnectSameBlockModel::StaticBlockAction(int index, bool* completed) {
    if (IsStaticSelected()) {
        // An endpoint of another kind ends the stroke, as false makes TouchMoved roll it back.
        if (cells_[index].type != selected_type_) return false;
        // Two endpoints are never joined by an empty path.
        if (index != start_link_index_ && !linked_path_.empty()) {
            // Set before EndLinkBlock, whose completion check fails on any endpoint still STATIC.
            cells_[index].state = kPM_CONNECT_SAME_BLOCK_STATE_LINKED;
            *completed = EndLinkBlock();
        }
        return true;
    }
    selected_type_ = cells_[index].type;
    start_link_index_ = index;
    return true;
}

bool ConnectSameBlockModel::EndLinkBlock() {
    // Only the list is emptied; the cells stay SELECTED, and no later rollback can reach them.
    linked_path_.clear();
    selected_type_ = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
    if (InRange(start_link_index_)) cells_[start_link_index_].state = kPM_CONNECT_SAME_BLOCK_STATE_LINKED;
    return CheckComplete();
}

void ConnectSameBlockModel::RollBackLinkedblocks() {
    // Path cells were empty when NoneBlockAction took them, so empty is the state to restore. The
    // start endpoint is still STATIC and needs no change.
    for (int index : linked_path_) {
        cells_[index].state = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
        cells_[index].type = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
    }
    linked_path_.clear();
    selected_type_ = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
    start_link_index_ = -1;
}

// Touching any part of a finished link opens it again, together with every other link of the same
// kind. For kind 2, all its endpoints return to STATIC and all its path cells become empty.
void ConnectSameBlockModel::CheckAndUnselectBlock(int index) {
    const Cell& cell = cells_[index];
    if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_SELECTED)
        ChangeUnselectBlocks(cell.type, kPM_CONNECT_SAME_BLOCK_STATE_SELECTED);
    else if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED)
        ChangeStaticEndBlocksToStatic(cell.type, kPM_CONNECT_SAME_BLOCK_STATE_LINKED);
}

void ConnectSameBlockModel::ChangeUnselectBlocks(int type, int) {
    for (Cell& cell : cells_) {
        if (cell.type != type) continue;
        if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED)
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_STATIC;
        else if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_SELECTED)
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
    }
}

void ConnectSameBlockModel::ChangeStaticEndBlocksToStatic(int type, int) {
    for (Cell& cell : cells_) {
        if (cell.type != type) continue;
        if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED)
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_STATIC;
        else if (cell.state != kPM_CONNECT_SAME_BLOCK_STATE_STATIC)
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
    }
}

bool ConnectSameBlockModel::CheckComplete() {
    // A board passes only when each cell is SELECTED or LINKED. An unfinished stroke cannot pass,
    // because its start is still STATIC.
    is_complete_ = false;
    if (cells_.empty()) return false;
    for (const Cell& cell : cells_)
        if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_NONE || cell.state == kPM_CONNECT_SAME_BLOCK_STATE_STATIC)
            return false;
    is_complete_ = true;
    return true;
}

void ConnectSameBlockModel::MakeInitPuzzle() {
    // The current stroke goes first, then the loop undoes finished links and a shown solution.
    // Endpoints keep their kinds throughout, so the starting board needs no copy.
    RollBackLinkedblocks();
    for (Cell& cell : cells_) {
        if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_SELECTED && cell.type != kPM_CONNECT_SAME_BLOCK_TYPE_NONE) {
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
            cell.type = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
        } else if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED) {
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_STATIC;
        }
    }
    // Lets TouchBegan take touches again after a solved board.
    is_complete_ = false;
}

bool ConnectSameBlockModel::MakePuzzleComplete(const std::vector<int>& solution) {
    // A longer list is accepted and its surplus ignored.
    if (cells_.empty() || solution.size() < cells_.size()) return false;
    // The whole solution is checked before anything is written, so a refused one leaves the board
    // untouched. Values at endpoints are not checked, as those cells keep their own kind.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool endpoint = cells_[i].state == kPM_CONNECT_SAME_BLOCK_STATE_STATIC ||
                              cells_[i].state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED;
        if (!endpoint && (solution[i] < 1 || solution[i] > kConnectSameBlockKinds)) return false;
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        Cell& cell = cells_[i];
        if (cell.state == kPM_CONNECT_SAME_BLOCK_STATE_STATIC || cell.state == kPM_CONNECT_SAME_BLOCK_STATE_LINKED) {
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_LINKED;
        } else {
            // Gives the same states as a board solved by hand, so CheckComplete, which the caller
            // runs next, accepts it; is_complete_ is not set here.
            cell.state = kPM_CONNECT_SAME_BLOCK_STATE_SELECTED;
            cell.type = solution[i];
        }
    }
    return true;
}
