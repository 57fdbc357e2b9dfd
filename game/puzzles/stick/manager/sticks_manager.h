#pragma once

#include <vector>

#include "engine/scene/Node.h"

class StickGameLayer;

// Stick kinds: the bits of a box's entry in a stick set, and the two edges
// a touch may name that belong to a neighbouring box.
enum StickKind {
    kPM_XX = 1,  // top edge
    kPM_XY = 2,  // diagonal, a quarter turn's half clockwise
    kPM_YX = 4,  // diagonal, counter-clockwise
    kPM_YY = 8,  // left edge
    kPM_UNDER_XX = 13,
    kPM_RIGHT_YY = 14,
};

// The matchsticks' rules and state: the current stick set (25 boxes, row by
// row from the top), the answer layouts, the move budget and the history of
// snapshots for undo. One for the process while a matchsticks puzzle
// plays (Singleton<SticksManager>), never shown.
//
// The set is the model's own copy: what the layer hands in is copied, so
// the two never change each other behind their backs.
class SticksManager : public engine::Node {
public:
    static constexpr int kSide = 5;
    static constexpr int kBoxes = kSide * kSide;
    using StickSet = std::vector<int>;

    // A box index inside the 5 x 5 grid.
    static bool IsBox(int index) { return index >= 0 && index < kBoxes; }
    // A set of exactly 25 entries, each a bit set of the four kinds.
    static bool IsStickSet(const StickSet& set);

    // The current set becomes a copy of the values (the failed check and an
    // empty set for anything but 25 valid entries).
    void addMatrixValues(const StickSet& values);
    // Appends an answer (the failed check and nothing for a bad one).
    void putCorrectArr(const StickSet& answer);
    void putActionChanceNum(unsigned int budget) { action_chance_num_ = budget; }
    void setStickGameLayer(StickGameLayer* layer);
    StickGameLayer* stick_game_layer() const { return game_layer_; }
    // The board going: the model no longer points at it.
    void ForgetStickGameLayer(const StickGameLayer* layer) {
        if (game_layer_ == layer) game_layer_ = nullptr;
    }

    // Only edges 1 (top) and 8 (left) of boxes inside the grid; false when
    // refused (nothing changes).
    bool putStick(int index, int kind);
    bool removeStick(int index, int kind);
    // A touch's action on an edge: a pick-up in pick mode, a put-down
    // otherwise, with its history snapshot (taken back when refused).
    bool ActOnEdge(int index, int kind);

    bool pick_mode() const { return pick_mode_; }
    void changePickmode() { pick_mode_ = !pick_mode_; }
    void set_pick_mode(bool pick) { pick_mode_ = pick; }
    void refreshActionNum() { action_num_ = 0; }
    void increaseChanceActionNum() { ++action_num_; }
    unsigned int enalbe_action_num() const { return action_num_; }
    unsigned int action_chance_num() const { return action_chance_num_; }
    bool isActionChanceOver() const { return action_chance_num_ < action_num_; }
    // Raised for every stick sprite drawn: its tag.
    int NextStickTag() { return ++stick_counter_; }

    bool isCorrectAnswer() const;
    // The current set a copy of the first answer; false (with the failed
    // check) without one.
    bool makeCorrectAnswer();
    const std::vector<StickSet>& correct_answers() const { return correct_answers_; }
    void ClearCorrectAnswers() { correct_answers_.clear(); }

    void AddStickHistory();
    void RemoveLastHistory();
    void RemoveAllHistory() { history_.clear(); }
    std::size_t history_size() const { return history_.size(); }
    // Takes back the stick in the hand, or the whole last move; false with
    // nothing to take back.
    bool undoSticks();

    const StickSet& getMatrixValues() const { return matrix_values_; }
    // The entry of a box; 0 outside the grid.
    int EntryAt(int index) const;

private:
    bool pick_mode_ = true;
    int stick_counter_ = 0;
    StickGameLayer* game_layer_ = nullptr;
    StickSet matrix_values_ = StickSet(kBoxes, 0);
    std::vector<StickSet> correct_answers_;
    std::vector<StickSet> history_;
    unsigned int action_chance_num_ = 0;
    unsigned int action_num_ = 0;
};
