#pragma once

#include <vector>

// The tower of Hanoi's rules, apart from any node: up to three towers and
// up to three discs, all on the first tower at the start, largest at the
// bottom. Disc k has the value k: 0 is the largest, a higher value a
// smaller disc. A tap on a tower picks its top disc; the next tap puts it
// on the tapped tower unless a smaller disc lies there. Solved when every
// disc stands on the last tower.
class HanoiModel {
public:
    static constexpr int kMaxTowers = 3;
    static constexpr int kMaxDiscs = 3;

    // What a tap did.
    enum class Tap {
        kNothing,  // an empty tower while nothing was picked, or no such tower
        kPicked,   // the tower's top disc is picked
        kMoved,    // the picked disc was put on the tapped tower
        kRefused,  // the picked disc would have lain on a smaller one; it stays
    };

    // A fresh board. Towers or discs outside 1 to 3 are the failed check
    // and leave an empty board: no tower, no disc, never solved. True when
    // the board is playable.
    bool Reset(int towers, int discs);

    bool playable() const { return tower_count_ > 0; }
    int tower_count() const { return tower_count_; }
    int disc_count() const { return disc_count_; }
    // The disc values on the tower, bottom first; empty for a tower
    // outside the board.
    const std::vector<int>& stick(int tower) const;
    // The last tower (the goal); -1 on an empty board.
    int last_tower() const { return tower_count_ - 1; }
    // The tower holds a disc; false outside the board.
    bool HasDisc(int tower) const;
    bool picked() const { return picked_; }
    // The tower the picked disc was taken from.
    int source() const { return source_; }

    // A tap on the tower, as the player makes it.
    Tap TapTower(int tower);
    // Moves the top disc of from onto to: false (nothing changes) when from
    // is empty, either is outside the board or to's top disc is smaller.
    // A disc put back on its own tower counts as a move.
    bool Move(int from, int to);
    // Forgets the picked disc.
    void Release() { picked_ = false; }

    bool IsSolved() const;
    // Every disc on the last tower at once, nothing picked; false (nothing
    // changes) when the board is already solved or empty.
    bool ShowAnswer();

private:
    bool ValidTower(int tower) const { return tower >= 0 && tower < tower_count_; }

    int tower_count_ = 0;
    int disc_count_ = 0;
    std::vector<int> sticks_[kMaxTowers];
    bool picked_ = false;
    int source_ = 0;
};
