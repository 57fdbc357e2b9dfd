#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The rules and the timing of the sequence memory puzzle, apart from its
// view: a random sequence of lamps (repeats allowed) is shown one lamp every
// 0.85 s; input opens once the whole sequence and a short pause are over;
// the taps so far solve the puzzle when they are exactly the sequence.
//
// Time is what the caller passes to Advance (the view passes its frame
// times), so tests drive the show on a virtual clock.
class SeqDupMemoryModel {
public:
    // Seconds between the start of the show and each lamp.
    static constexpr double kBlinkInterval = 0.85;

    // A lamp's state: cleared (shows unlit), idle, tapped.
    enum BlockState { kCleared = 0, kIdle = 1, kTapped = 2 };

    // What happened in one step of the show.
    struct Tick {
        // The lamps to blink now, in the sequence's order.
        std::vector<int> blinks;
        // Input opened now.
        bool opened = false;
    };

    // Reads "solution_index_num", "x_num", "y_num", "x_margin" and
    // "y_floor_margin" (both doubled) and "asset_name", then draws a
    // sequence. A board without lamps (a side below 1) or a negative
    // sequence length is the failed check: no lamps and no sequence; false
    // then.
    bool Parse(const engine::Dictionary* args, const char* source_path);

    // A new random sequence (RandomUtil): solution index num lamps from 0 to
    // block num - 1.
    void MakeSolutionList();
    // The show starts: taps closed until it is over.
    void StartQuestion();
    Tick Advance(double seconds);
    // When input opens after the show's start: the sequence and two more
    // steps, cut to whole seconds.
    static int OpenSeconds(int sequence_length);
    bool showing() const { return showing_; }
    bool touch_enable() const { return touch_enable_; }
    void set_touch_enable(bool enable) { touch_enable_ = enable; }

    // A tap on lamp `index`; false (nothing changes) while taps are closed
    // or for a lamp that does not exist. A taken tap is judged.
    bool Tap(int index);
    // The tap list grows by the index; answers the judgement.
    bool AddTappedObjectIndex(int index);
    // The taps so far are exactly the sequence.
    bool solved() const { return solved_; }
    // Empties the taps; every lamp back to idle.
    void ClearAllBlockState();
    // The shown answer: taps cleared and closed, the show stopped, solved.
    void ShowAnswer();

    int block_state(int index) const;
    void set_block_state(int index, int state);
    int block_num() const { return block_num_; }
    int x_num() const { return x_num_; }
    int y_num() const { return y_num_; }
    int x_margin() const { return x_margin_; }
    int y_floor_margin() const { return y_floor_margin_; }
    int solution_index_num() const { return solution_index_num_; }
    const std::string& asset_name() const { return asset_name_; }
    const std::vector<int>& solution_list() const { return solution_list_; }
    void set_solution_list(const std::vector<int>& list) { solution_list_ = list; }
    const std::vector<int>& tapped_list() const { return tapped_list_; }

    // Where lamp `index` stands on a background of that size: row index
    // div x num from the bottom, column index mod x num.
    engine::Point LampPosition(int index, const engine::Size& background) const;

private:
    int block_num_ = 0;
    int x_num_ = 0;
    int y_num_ = 0;
    int x_margin_ = 0;
    int y_floor_margin_ = 0;
    int solution_index_num_ = 0;
    std::string asset_name_;
    std::vector<int> solution_list_;
    std::vector<int> tapped_list_;
    std::vector<int> states_;
    bool touch_enable_ = false;
    bool solved_ = false;

    // The show.
    bool showing_ = false;
    double elapsed_ = 0;
    std::size_t blinked_ = 0;
};
