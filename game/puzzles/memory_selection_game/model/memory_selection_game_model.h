#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

// The rules and the timing of the which-came-N-th puzzle, apart from its
// view: eight bottles stand in eight places (two rows of four, places 0 to
// 3 on top); they appear one at a time in a random order; then the question
// asks which one appeared N-th, and the player's choice is right when it is
// that bottle.
//
// Every draw comes from the random source (by default RandomUtil, the
// system's entropy source), never from a generator seeded with the clock,
// so two plays started within the same second differ.
//
// Time is what the caller passes to Advance (the view passes its frame
// times), so tests drive the showing on a virtual clock.
class MemorySelectionGameModel {
public:
    static constexpr int kBottleCount = 8;
    static constexpr int kShuffleSwaps = 10;
    // The first bottle appears this long after the showing starts, the
    // others one interval apart; the question comes one interval after the
    // last.
    static constexpr double kFirstShowDelay = 1.5;
    static constexpr double kShowInterval = 0.4;

    using RandomSource = std::function<std::uint32_t()>;

    struct Tick {
        // The places whose bottle appears now, in order.
        std::vector<int> shown_places;
        // The question is asked now.
        bool question = false;
    };

    // A null source draws from RandomUtil.
    explicit MemorySelectionGameModel(RandomSource random = nullptr);

    // New places, a new showing order and a new question.
    void Shuffle();
    // The showing starts: nothing shown, the choice closed.
    void StartShowing();
    Tick Advance(double seconds);
    bool showing() const { return showing_; }
    // How many bottles have appeared.
    int shown_count() const { return shown_count_; }

    bool selection_enabled() const { return selection_enabled_; }
    void set_selection_enabled(bool enabled) { selection_enabled_ = enabled; }
    // The player's choice of the bottle in `place`; false (nothing changes)
    // while the choice is closed. A taken choice is judged.
    bool Select(int place);
    int selected_place() const { return selected_place_; }
    bool solved() const { return solved_; }

    // The record number (1 to 8) of the bottle in each place.
    const std::array<int, kBottleCount>& bottles() const { return bottles_; }
    // The places in the order their bottles appear.
    const std::array<int, kBottleCount>& showing_order() const { return showing_order_; }
    // Which appearance the question asks about (0: the first).
    int asked_index() const { return asked_index_; }
    // The place of the bottle that answers the question.
    int target_place() const { return showing_order_[static_cast<std::size_t>(asked_index_)]; }

    // Where a place lies on a board of that size.
    static engine::Point PlacePosition(int place, const engine::Size& board);
    static float ColumnPitch(const engine::Size& board);
    static float RowPitch(const engine::Size& board);

private:
    std::uint32_t Draw();

    RandomSource random_;
    std::array<int, kBottleCount> bottles_{};
    std::array<int, kBottleCount> showing_order_{};
    int asked_index_ = 0;
    bool showing_ = false;
    double elapsed_ = 0;
    int shown_count_ = 0;
    bool selection_enabled_ = false;
    int selected_place_ = -1;
    bool solved_ = false;
};
