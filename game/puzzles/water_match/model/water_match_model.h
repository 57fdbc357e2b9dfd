#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The rules of the pour-water puzzle, apart from its view: beakers of
// different capacities holding water; water poured from one beaker into
// another flows until the source is empty or the target full. Solved when
// every answer beaker holds exactly its answer amount.
//
// The player's hand: nothing lifted, or one beaker lifted; a tap on
// another beaker pours into it.
class WaterMatchModel {
public:
    struct Beaker {
        int full = 0;
        int remain = 0;
    };

    // What a tap on a beaker did.
    enum class TapResult {
        kNone,     // no such beaker
        kLifted,   // nothing was lifted: this one is now
        kPutBack,  // it was the lifted one: put back
        kPoured,   // poured from the lifted one into it; nothing lifted now
        kRefused,  // the lifted one is empty or this one full: nothing changed
    };

    // Reads "names" (one beaker per element), "fulls", "remains",
    // "answer_index" and "answer_remain". Data that cannot make a fair board
    // is the failed check and leaves no beakers (false): lists shorter than
    // the names, a capacity below 1, water outside 0 to the capacity, an
    // answer naming a beaker that does not exist or an amount it cannot
    // hold, answer lists of different lengths.
    bool Parse(const engine::Dictionary* args, const char* source_path);

    // Pours from source into target; false (nothing changes) when the
    // source is empty, the target full, or either does not exist.
    bool Pour(int source, int target);
    TapResult Tap(int index);
    // Every answer beaker holds its amount; never for a board without
    // beakers.
    bool IsCorrect() const;
    // The shown answer: the answer beakers get their amounts and the water
    // left fills the others in order. False (the failed check, nothing
    // changed) when the answers take more water than there is.
    bool ShowAnswer(const char* source_path);

    const std::vector<Beaker>& beakers() const { return beakers_; }
    std::size_t beaker_count() const { return beakers_.size(); }
    const std::vector<int>& answer_index() const { return answer_index_; }
    const std::vector<int>& answer_remain() const { return answer_remain_; }
    int total_water() const { return total_water_; }
    bool selected() const { return selected_; }
    int selected_index() const { return selected_index_; }

    // The beakers' left edges in a row of that width: the row centred, 40
    // between neighbours.
    static std::vector<float> RowLefts(const std::vector<float>& widths, float row_width);
    static constexpr float kBeakerGap = 40;

private:
    std::vector<Beaker> beakers_;
    std::vector<int> answer_index_;
    std::vector<int> answer_remain_;
    int total_water_ = 0;
    bool selected_ = false;
    int selected_index_ = 0;
};
