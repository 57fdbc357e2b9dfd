#pragma once

#include <vector>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

// The up-down row's rules: a column of slots (0 at the top) holding upper
// pieces, which only move down, lower pieces, which only move up, and empty
// slots. A piece steps into the empty slot next to it in its direction or
// jumps one piece of the other kind into the empty slot behind it.
//
// Pieces keep their identity (the sprites follow them): slot_piece(i) is the
// piece in slot i, piece_state(p) what piece p is.
class UpdownModel {
public:
    enum State { kUpper = 0, kEmpty = 1, kLower = 2 };

    // Reads "blocks", "offset_num", "block_y_margin" and "solutions". Bad
    // data is the failed check: an offset beyond the listed blocks keeps
    // the listed blocks; solutions that do not cover every slot leave the
    // column unsolvable. False when there is no column to play.
    bool Load(const engine::Dictionary* args);
    // The same from parsed lists (tests, and Load itself).
    void LoadStates(const std::vector<int>& blocks, int offset_num, const std::vector<int>& solutions);

    int slot_count() const { return static_cast<int>(slots_.size()); }
    int piece_count() const { return static_cast<int>(piece_states_.size()); }
    int block_y_margin() const { return block_y_margin_; }
    const std::vector<int>& start_states() const { return start_; }
    const std::vector<int>& solutions() const { return solutions_; }
    int slot_piece(int slot) const;
    int piece_state(int piece) const;
    // The state in the slot; -1 off the column.
    int StateAt(int slot) const;
    // Slot by slot, top first.
    std::vector<int> States() const;

    // A tap on the slot's piece: where it went (a moved piece's slot before
    // the move is swapped with the target), or -1 when it stays.
    int Tap(int slot);
    bool IsSolved() const;
    // Every slot to its solved state (the pieces in place keep theirs).
    void ShowAnswer();
    // The starting column again, whatever order "blocks" lists it in.
    void Restart();

private:
    int Target(int slot) const;

    std::vector<int> start_;
    std::vector<int> solutions_;
    // The pieces' states by piece, and which piece lies in each slot.
    std::vector<int> piece_states_;
    std::vector<int> slots_;
    int block_y_margin_ = 0;
};
