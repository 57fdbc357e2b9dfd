/*
 * Keeps the peg board as a flat row-by-row array of bytes, 1 for a peg and 0 for an empty hole.
 * Reset checks the values from ReadParams and fills the board, then DropPeg plays on it.
 * GetRemovedIndexByAction holds the geometry of a jump and IsEnableAction adds the test of the
 * pegs. Whole-array snapshots form the history that Undo pops.
 */
#include "puzzles/magic_square/model/peg_solitaire_board.h"

#include <algorithm>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/magic_square/model/peg_solitaire_board";

// Far more holes than a board can show; keeps W x H in range.
constexpr long long kMaxHoles = 1 << 16;

// A number; anything else (absent included) is reported and gives 0.
void InitVariables(const engine::Dictionary* args, const char* key, int& out) {
    if (puzzle_args::Number(args, key, out)) return;
    PM_FAILED_CHECK(kSourcePath);
    out = 0;
}

}  // namespace

PegSolitaireBoard::Params PegSolitaireBoard::ReadParams(const engine::Dictionary* args) {
    Params p;
    InitVariables(args, "width", p.width);
    InitVariables(args, "height", p.height);
    InitVariables(args, "block_y_margin", p.block_y_margin);
    InitVariables(args, "empty_idx", p.empty_idx);
    InitVariables(args, "remain_goal", p.remain_goal);
    return p;
}

bool PegSolitaireBoard::Reset(const Params& params) {
    width_ = height_ = 0;
    pegs_.clear();
    history_.clear();
    empty_idx_ = params.empty_idx;
    remain_goal_ = params.remain_goal;
    // The product is widened first because two large ints would overflow before the comparison.
    // The fields were cleared above, so a refused size leaves a board without holes.
    if (params.width < 1 || params.height < 1 ||
        static_cast<long long>(params.width) * params.height > kMaxHoles) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    width_ = params.width;
    height_ = params.height;
    // For 4 x 4 holes a goal of 0 becomes 1 and 16 becomes 15; a single hole gives the range 1 to
    // 1.
    const int holes = width_ * height_;
    // Pegs only leave the board, one a jump, and at least one stays; the
    // shown answer must find that many holes.
    const int goal = std::clamp(remain_goal_, 1, std::max(1, holes - 1));
    if (goal != remain_goal_) engine::log("peg solitaire: remain_goal %d clamped to %d", remain_goal_, goal);
    remain_goal_ = goal;
    Restart();
    return true;
}

void PegSolitaireBoard::Restart() {
    pegs_.assign(static_cast<std::size_t>(width_ * height_), 1);
    // empty_idx_ counts from 1, so 5 clears pegs_[4]; a value outside 1 to the hole count matches
    // nothing.
    for (int i = 0; i < hole_count(); ++i)
        if (i + 1 == empty_idx_) pegs_[static_cast<std::size_t>(i)] = 0;
}

bool PegSolitaireBoard::HasPeg(int index) const {
    return IsHole(index) && pegs_[static_cast<std::size_t>(index)] != 0;
}

int PegSolitaireBoard::PegCount() const {
    return static_cast<int>(std::count_if(pegs_.begin(), pegs_.end(), [](std::uint8_t p) { return p != 0; }));
}

int PegSolitaireBoard::HoleAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return -1;
    return width_ * row + column;
}

int PegSolitaireBoard::GetRemovedIndexByAction(int from, int to) const {
    // This also keeps a board of width 0 from reaching the division below.
    if (!IsHole(from) || !IsHole(to)) return -1;
    if (to == from + 2 * width_) return from + width_;
    if (to == from - 2 * width_) return from - width_;
    // With width 5, 7 to 17 goes over 12 and 7 to 9 over 8. Without the row test 4 to 6 would
    // pass, though it runs from row 0 into row 1.
    const bool same_row = from / width_ == to / width_;
    if (same_row && to == from + 2) return from + 1;
    if (same_row && to == from - 2) return from - 1;
    return -1;
}

bool PegSolitaireBoard::IsEnableAction(int from, int to) const {
    const int over = GetRemovedIndexByAction(from, to);
    return over >= 0 && HasPeg(from) && !HasPeg(to) && HasPeg(over);
}

PegSolitaireBoard::Drop PegSolitaireBoard::DropPeg(int from, int to) {
    if (!IsHole(from) || !IsHole(to) || to == from) return Drop::kNoHole;
    // The snapshot comes before the test of the jump, so a refused drop also takes one Undo.
    history_.push_back(pegs_);
    if (!IsEnableAction(from, to)) return Drop::kRefused;
    pegs_[static_cast<std::size_t>(GetRemovedIndexByAction(from, to))] = 0;
    pegs_[static_cast<std::size_t>(from)] = 0;
    pegs_[static_cast<std::size_t>(to)] = 1;
    return Drop::kMoved;
}

bool PegSolitaireBoard::Undo() {
    if (history_.empty()) return false;
    // A snapshot of another board size (none is taken across a reset) would
    // not fit; every entry counts as a peg when non-zero.
    std::vector<std::uint8_t>& last = history_.back();
    if (last.size() == pegs_.size())
        for (std::size_t i = 0; i < last.size(); ++i) pegs_[i] = last[i] != 0 ? 1 : 0;
    history_.pop_back();
    return true;
}

void PegSolitaireBoard::ShowAnswer() {
    const int holes = hole_count();
    if (holes == 0) return;
    std::fill(pegs_.begin(), pegs_.end(), 0);
    // A 5 x 5 board has its middle at 12: goal 3 fills 12, 11 and 10, goal 15 fills 12 down to 0,
    // then 13 and 14.
    const int middle = holes / 2;
    int placed = 0;
    for (int i = middle; i >= 0 && placed < remain_goal_; --i, ++placed)
        pegs_[static_cast<std::size_t>(i)] = 1;
    for (int i = middle + 1; i < holes && placed < remain_goal_; ++i, ++placed)
        pegs_[static_cast<std::size_t>(i)] = 1;
}
