#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Dictionary;
}

// Peg solitaire on a full rectangular board, apart from its sprites: W x H
// holes (hole i in column i mod W, row i div W, row 0 at the bottom), each
// holding a peg but one at the start. A peg jumps over a neighbouring peg
// onto the empty hole two away in its row or column, and the peg jumped
// over leaves the board; the board is solved when exactly the goal number
// of pegs is left. Every drop onto another hole (refused or not) is
// remembered, so undo steps back one drop at a time.
class PegSolitaireBoard {
public:
    struct Params {
        int width = 0;           // "width": holes per row
        int height = 0;          // "height": rows
        int block_y_margin = 0;  // "block_y_margin": read, without effect
        int empty_idx = 0;       // "empty_idx": the empty hole, from 1
        int remain_goal = 0;     // "remain_goal": the pegs that solve it
    };
    // Every key is required: a missing one is the failed check and reads 0.
    static Params ReadParams(const engine::Dictionary* args);

    enum class Drop {
        kNoHole,   // no other hole there: nothing happens, nothing remembered
        kRefused,  // remembered, the board unchanged
        kMoved,    // remembered, the jump made
    };

    PegSolitaireBoard() = default;

    // The start state of that board. A width or height below 1 is the
    // failed check and leaves no holes. A goal the board can never hold
    // (below 1 or past one peg less than its holes) is clamped to it.
    bool Reset(const Params& params);

    int width() const { return width_; }
    int height() const { return height_; }
    int hole_count() const { return static_cast<int>(pegs_.size()); }
    int empty_idx() const { return empty_idx_; }
    int remain_goal() const { return remain_goal_; }
    bool IsHole(int index) const { return index >= 0 && index < hole_count(); }
    bool HasPeg(int index) const;
    int PegCount() const;
    bool IsSolved() const { return hole_count() > 0 && PegCount() == remain_goal_; }
    const std::vector<std::uint8_t>& pegs() const { return pegs_; }

    // The hole at that column and row, -1 off the board.
    int HoleAt(int column, int row) const;

    // A jump from `from` to `to`: two holes apart in one row or column, onto
    // an empty hole, over a peg.
    bool IsEnableAction(int from, int to) const;
    // The hole jumped over, -1 when the two are not two apart.
    int GetRemovedIndexByAction(int from, int to) const;

    // A peg of `from` dropped on hole `to` (-1: off the board).
    Drop DropPeg(int from, int to);
    // The board before the last remembered drop; false when there is none.
    bool Undo();
    // The start state again; what was remembered stays.
    void Restart();
    // The goal's pegs on the middle hole and those just before it in hole
    // order (then those after it, when the goal needs more).
    void ShowAnswer();
    std::size_t history_size() const { return history_.size(); }

private:
    int width_ = 0;
    int height_ = 0;
    int empty_idx_ = 0;
    int remain_goal_ = 0;
    std::vector<std::uint8_t> pegs_;
    std::vector<std::vector<std::uint8_t>> history_;
};
