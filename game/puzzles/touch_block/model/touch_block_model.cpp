/*
 * Keeps the on/off grid of a cross-buttons puzzle as two flat lists of equal length: the current
 * states and the starting ones. Parse fills both, and until it succeeds the grid has no buttons. A
 * press goes through CrossOf, which works out the affected numbers, and then SwitchState flips
 * them one by one; IsSolved reads the outcome from the current states alone.
 */
#include "puzzles/touch_block/model/touch_block_model.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

bool TouchBlockModel::Parse(const engine::Dictionary* args, const char* source_path) {
    // Everything is cleared before the first check, so a failed Parse cannot leave buttons of an
    // earlier puzzle behind.
    states_.clear();
    initial_states_.clear();
    width_ = height_ = 0;
    asset_name_.clear();
    if (!args) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    if (const auto* name = engine::as<engine::String>(args->objectForKey("asset_name")))
        asset_name_ = name->getCString();
    else
        PM_FAILED_CHECK(source_path);
    // A braced list or an array; each item is on when IntOf makes it nonzero.
    std::vector<int> blocks;
    const bool has_blocks =
        puzzle_args::IntList(args->objectForKey("blocks"), blocks, puzzle_args::IntOfItem);
    const int width = puzzle_args::IntOf(args->objectForKey("blocks_width"), 0);
    // The column is the number modulo the width.
    if (!has_blocks || blocks.empty() || width < 1) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    width_ = width;
    height_ = puzzle_args::IntOf(args->objectForKey("blocks_height"), 0);
    for (int block : blocks) initial_states_.push_back(block != 0);
    states_ = initial_states_;
    return true;
}

std::vector<int> TouchBlockModel::CrossOf(int index) const {
    std::vector<int> cross;
    const int count = block_count();
    if (width_ < 1 || index < 0 || index >= count) return cross;
    const int column = index % width_;
    // -1 marks a neighbour beyond the left or right edge and the loop below drops it. With width 3
    // and 9 buttons, index 5 is in column 2, so the candidates 8, 2, -1, 4, 5 become 8, 2, 4, 5.
    const int candidates[] = {index + width_, index - width_, column == width_ - 1 ? -1 : index + 1,
                              column == 0 ? -1 : index - 1, index};
    for (int candidate : candidates)
        if (candidate >= 0 && candidate < count) cross.push_back(candidate);
    return cross;
}

std::vector<int> TouchBlockModel::Press(int index) {
    const std::vector<int> cross = CrossOf(index);
    for (int button : cross) SwitchState(button);
    return cross;
}

void TouchBlockModel::SwitchState(int index) {
    if (index < 0 || index >= block_count()) return;
    states_[static_cast<std::size_t>(index)] = !states_[static_cast<std::size_t>(index)];
}

void TouchBlockModel::SetState(int index, bool lit) {
    if (index < 0 || index >= block_count()) return;
    states_[static_cast<std::size_t>(index)] = lit;
}

bool TouchBlockModel::IsSolved() const {
    return std::none_of(states_.begin(), states_.end(), [](bool lit) { return lit; });
}

void TouchBlockModel::Reset() {
    states_ = initial_states_;
}

void TouchBlockModel::ShowAnswer() {
    // The starting states stay untouched, so Reset still works after the answer was shown.
    std::fill(states_.begin(), states_.end(), false);
}

bool TouchBlockModel::state(int index) const {
    if (index < 0 || index >= block_count()) return false;
    return states_[static_cast<std::size_t>(index)];
}

engine::Point TouchBlockModel::ButtonPosition(int index, const engine::Size& button) const {
    if (width_ < 1) return engine::Point();
    // Row 0 gets the largest y. With width 3 and height 3, button 5 is in column 2, row 1, and
    // stands at x = 2 button widths + 90, y = 2 button heights.
    return engine::Point(static_cast<float>(index % width_) * button.width + kLeftMargin,
                         static_cast<float>(height_ - index / width_) * button.height);
}
