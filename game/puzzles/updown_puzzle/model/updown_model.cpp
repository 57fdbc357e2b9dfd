/*
 * Keeps the column in two lists: what each piece is, and which piece lies in each slot. A tap
 * exchanges two entries of the slot list and leaves the piece states alone, so a piece keeps its
 * number wherever it goes. Load parses the arguments and hands them to LoadStates, which checks
 * them and lays out the start; nothing else is meaningful before that. Questions about a slot go
 * through StateAt, which follows slot to piece to state. ShowAnswer is the one play step that
 * rewrites piece states, and Restart has to cope with that.
 */
#include "puzzles/updown_puzzle/model/updown_model.h"

#include <algorithm>
#include <utility>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/updown_puzzle/model/updown_model";

bool ValidState(int state) {
    return state == UpdownModel::kUpper || state == UpdownModel::kEmpty || state == UpdownModel::kLower;
}

}  // namespace

bool UpdownModel::Load(const engine::Dictionary* args) {
    std::vector<int> blocks;
    std::vector<int> solutions;
    int offset_num = -1;
    int margin = 0;
    // Braced lists "{0,1,2}" or arrays; an item that is no number is -1,
    // which no state is.
    if (!puzzle_args::IntList(puzzle_args::Value(args, "blocks"), blocks, puzzle_args::NumberOrMinusOneItem))
        PM_FAILED_CHECK(kSourcePath);
    if (!puzzle_args::IntList(puzzle_args::Value(args, "solutions"), solutions,
                              puzzle_args::NumberOrMinusOneItem))
        PM_FAILED_CHECK(kSourcePath);
    // With no readable count, every listed block becomes a slot.
    if (!puzzle_args::Number(args, "offset_num", offset_num)) {
        PM_FAILED_CHECK(kSourcePath);
        offset_num = static_cast<int>(blocks.size());
    }
    if (!puzzle_args::Number(args, "block_y_margin", margin)) PM_FAILED_CHECK(kSourcePath);
    // Stored doubled: the lowest piece's bottom above the background's.
    block_y_margin_ = margin * 2;
    LoadStates(blocks, offset_num, solutions);
    return !slots_.empty();
}

// A count below the list's length drops the tail: blocks {0,1,2} with offset_num 2 give the slots
// {0,1}. A negative count, or one past the end, falls back to the whole list.
void UpdownModel::LoadStates(const std::vector<int>& blocks, int offset_num, const std::vector<int>& solutions) {
    start_.clear();
    solutions_ = solutions;
    int count = offset_num;
    // Slots beyond the listed pieces would be read from nothing.
    if (count < 0 || count > static_cast<int>(blocks.size())) {
        PM_FAILED_CHECK(kSourcePath);
        count = static_cast<int>(blocks.size());
    }
    for (int i = 0; i < count; ++i) {
        int state = blocks[static_cast<std::size_t>(i)];
        if (!ValidState(state)) {
            PM_FAILED_CHECK(kSourcePath);
            // A bad state becomes an empty slot rather than being skipped, so the slots after it
            // keep their numbers and still line up with the solutions.
            state = kEmpty;
        }
        start_.push_back(state);
    }
    // A longer solution list is accepted; IsSolved reads only as many entries as there are slots.
    if (solutions_.size() < start_.size()) {
        // Never solved rather than compared past the list.
        PM_FAILED_CHECK(kSourcePath);
        solutions_.clear();
    }
    // Piece i starts in slot i, so both lists have the length of start_. Restart relies on these
    // equal lengths.
    piece_states_ = start_;
    slots_.resize(start_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = static_cast<int>(i);
}

int UpdownModel::slot_piece(int slot) const {
    return slot >= 0 && slot < slot_count() ? slots_[static_cast<std::size_t>(slot)] : -1;
}

int UpdownModel::piece_state(int piece) const {
    return piece >= 0 && piece < piece_count() ? piece_states_[static_cast<std::size_t>(piece)] : -1;
}

// Off the column slot_piece gives -1 and piece_state turns that into -1 again. As -1 equals no
// State, Target can look one or two slots past either end without its own bounds checks.
int UpdownModel::StateAt(int slot) const {
    return piece_state(slot_piece(slot));
}

std::vector<int> UpdownModel::States() const {
    std::vector<int> states;
    for (int i = 0; i < slot_count(); ++i) states.push_back(StateAt(i));
    return states;
}

// The slot a piece would move to, or -1. In the column {1,0,2} the lower piece in slot 2 finds an
// upper piece in slot 1 and an empty slot 0, so its target is 0. An empty slot or one off the
// column falls to the default.
int UpdownModel::Target(int slot) const {
    switch (StateAt(slot)) {
        case kLower:
            if (StateAt(slot - 1) == kEmpty) return slot - 1;
            if (StateAt(slot - 1) == kUpper && StateAt(slot - 2) == kEmpty) return slot - 2;
            return -1;
        case kUpper:
            if (StateAt(slot + 1) == kEmpty) return slot + 1;
            if (StateAt(slot + 1) == kLower && StateAt(slot + 2) == kEmpty) return slot + 2;
            return -1;
        default:
            return -1;
    }
}

int UpdownModel::Tap(int slot) {
    const int target = Target(slot);
    if (target < 0) return -1;
    // The empty piece takes the mover's old slot, so no piece is lost or doubled: {1,0,2} tapped
    // at slot 2 becomes {2,0,1}.
    std::swap(slots_[static_cast<std::size_t>(slot)], slots_[static_cast<std::size_t>(target)]);
    return target;
}

bool UpdownModel::IsSolved() const {
    // An empty column is never solved, nor is one whose solutions were cleared on loading.
    if (solutions_.size() < slots_.size() || slots_.empty()) return false;
    for (int i = 0; i < slot_count(); ++i)
        if (StateAt(i) != solutions_[static_cast<std::size_t>(i)]) return false;
    return true;
}

void UpdownModel::ShowAnswer() {
    if (solutions_.size() < slots_.size()) return;
    // The pieces stay in their slots and change what they are. The number of pieces of a kind can
    // therefore differ from the start afterwards.
    for (int i = 0; i < slot_count(); ++i)
        piece_states_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(i)])] =
            solutions_[static_cast<std::size_t>(i)];
}

void UpdownModel::Restart() {
    // Each slot takes back a piece of its starting state; a shown answer may
    // have changed what the pieces are, so the leftovers are made so.
    std::vector<bool> used(piece_states_.size(), false);
    // -1 marks a slot that found no piece of its starting state in the first pass. If no state was
    // changed, the first pass gives piece i back to slot i.
    std::vector<int> slots(start_.size(), -1);
    for (std::size_t i = 0; i < start_.size(); ++i)
        for (std::size_t p = 0; p < piece_states_.size(); ++p)
            if (!used[p] && piece_states_[p] == start_[i]) {
                used[p] = true;
                slots[i] = static_cast<int>(p);
                break;
            }
    // With start {0,0} and pieces now {0,2}, slot 0 took piece 0 and slot 1 found none; here it
    // gets piece 1, whose state is set back to 0. There are as many pieces as slots, so no -1 is
    // left.
    for (std::size_t i = 0; i < start_.size(); ++i) {
        if (slots[i] >= 0) continue;
        for (std::size_t p = 0; p < piece_states_.size(); ++p)
            if (!used[p]) {
                used[p] = true;
                slots[i] = static_cast<int>(p);
                piece_states_[p] = start_[i];
                break;
            }
    }
    slots_ = slots;
}
