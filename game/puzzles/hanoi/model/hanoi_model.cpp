/*
 * Keeps the discs as one list per tower and lets Move decide what is legal. Reset must succeed
 * before a tap or a move can do anything, because a board without towers has no valid tower index.
 * With a single tower the start is also the goal, so such a board is solved as soon as it is
 * reset.
 */
#include "puzzles/hanoi/model/hanoi_model.h"

#include "utils/assert_util.h"

namespace {
const char* const kSourcePath = "puzzles/hanoi/model/hanoi_model";
const std::vector<int> kNoStick;
}  // namespace

bool HanoiModel::Reset(int towers, int discs) {
    for (std::vector<int>& stick : sticks_) stick.clear();
    picked_ = false;
    source_ = 0;
    tower_count_ = disc_count_ = 0;
    // The board has three disc lists and art for three discs.
    if (towers < 1 || towers > kMaxTowers || discs < 1 || discs > kMaxDiscs) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    tower_count_ = towers;
    disc_count_ = discs;
    for (int k = 0; k < discs; ++k) sticks_[0].push_back(k);
    return true;
}

const std::vector<int>& HanoiModel::stick(int tower) const {
    return ValidTower(tower) ? sticks_[tower] : kNoStick;
}

bool HanoiModel::HasDisc(int tower) const {
    return ValidTower(tower) && !sticks_[tower].empty();
}

HanoiModel::Tap HanoiModel::TapTower(int tower) {
    if (!ValidTower(tower)) return Tap::kNothing;
    if (picked_) {
        // Cleared before the move is tried, so a refused tap also loses the pick.
        picked_ = false;
        return Move(source_, tower) ? Tap::kMoved : Tap::kRefused;
    }
    if (!HasDisc(tower)) return Tap::kNothing;
    picked_ = true;
    source_ = tower;
    return Tap::kPicked;
}

bool HanoiModel::Move(int from, int to) {
    if (!HasDisc(from) || !ValidTower(to)) return false;
    const int disc = sticks_[from].back();
    // Disc 2 may go on disc 1, as 1 > 2 is false; disc 1 on disc 2 is refused. When from and to
    // are the same tower the disc is compared with itself and passes.
    if (!sticks_[to].empty() && sticks_[to].back() > disc) return false;
    sticks_[from].pop_back();
    sticks_[to].push_back(disc);
    return true;
}

bool HanoiModel::IsSolved() const {
    return playable() && static_cast<int>(sticks_[last_tower()].size()) == disc_count_;
}

bool HanoiModel::ShowAnswer() {
    if (!playable() || IsSolved()) return false;
    for (std::vector<int>& stick : sticks_) stick.clear();
    for (int k = 0; k < disc_count_; ++k) sticks_[last_tower()].push_back(k);
    picked_ = false;
    return true;
}
