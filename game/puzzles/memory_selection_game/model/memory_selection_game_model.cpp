/*
 * Keeps the puzzle's state and rules without any view: which bottle stands where, the order of
 * appearance, the question and the choice. Shuffle sets up a round, StartShowing resets the clock,
 * and Advance then reports what falls due until it asks the question and opens the choice for
 * Select. The static functions turn a place into board coordinates.
 */
#include "puzzles/memory_selection_game/model/memory_selection_game_model.h"

#include <utility>

#include "utils/random_util.h"

namespace {

// Frame times add up with rounding; a moment is reached within this.
constexpr double kTimeSlack = 1e-6;
// The board's margins: 50 on each side across; the row of the question box
// below and the top margin above.
constexpr float kSideMargin = 50;
constexpr float kTopMargin = 80;
constexpr float kBottomRoom = 148;
constexpr int kColumns = 4;
constexpr int kRows = 2;

}  // namespace

MemorySelectionGameModel::MemorySelectionGameModel(RandomSource random) : random_(std::move(random)) {
    // Both arrays start in plain order, so target_place is a valid place even before the first
    // Shuffle.
    for (int i = 0; i < kBottleCount; ++i) {
        bottles_[static_cast<std::size_t>(i)] = i + 1;
        showing_order_[static_cast<std::size_t>(i)] = i;
    }
}

std::uint32_t MemorySelectionGameModel::Draw() {
    return random_ ? random_() : RandomUtil::Random();
}

void MemorySelectionGameModel::Shuffle() {
    // Starting from plain order and only swapping keeps each array a permutation: no bottle or
    // place is lost or doubled.
    for (int i = 0; i < kBottleCount; ++i) {
        bottles_[static_cast<std::size_t>(i)] = i + 1;
        showing_order_[static_cast<std::size_t>(i)] = i;
    }
    for (int i = 0; i < kShuffleSwaps; ++i) {
        // Drawing into locals fixes the order of the draws, so a given source repeats the same
        // board. Draws of 13 and 6 swap entries 5 and 6; equal entries leave the array as it is.
        const std::uint32_t a = Draw();
        const std::uint32_t b = Draw();
        std::swap(bottles_[a % kBottleCount], bottles_[b % kBottleCount]);
    }
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const std::uint32_t a = Draw();
        const std::uint32_t b = Draw();
        std::swap(showing_order_[a % kBottleCount], showing_order_[b % kBottleCount]);
    }
    asked_index_ = static_cast<int>(Draw() % kBottleCount);
    selected_place_ = -1;
    solved_ = false;
}

void MemorySelectionGameModel::StartShowing() {
    showing_ = true;
    elapsed_ = 0;
    shown_count_ = 0;
    selection_enabled_ = false;
}

MemorySelectionGameModel::Tick MemorySelectionGameModel::Advance(double seconds) {
    Tick tick;
    if (!showing_) return tick;
    // Time is summed over calls, so a late frame catches up in the loop below. The question falls
    // due at 1.5 + 8 * 0.4 = 4.7 seconds.
    elapsed_ += seconds;
    // Call c (from 0) comes at the first delay plus c intervals: calls 0 to
    // 7 show a bottle each, call 8 asks.
    while (showing_ && kFirstShowDelay + shown_count_ * kShowInterval <= elapsed_ + kTimeSlack) {
        if (shown_count_ < kBottleCount) {
            tick.shown_places.push_back(showing_order_[static_cast<std::size_t>(shown_count_)]);
        } else {
            showing_ = false;
            selection_enabled_ = true;
            tick.question = true;
        }
        ++shown_count_;
    }
    return tick;
}

bool MemorySelectionGameModel::Select(int place) {
    if (!selection_enabled_ || place < 0 || place >= kBottleCount) return false;
    selected_place_ = place;
    // The place is judged, not the bottle's number: it must equal the place that came at
    // asked_index_ in the showing order.
    solved_ = place == target_place();
    return true;
}

float MemorySelectionGameModel::ColumnPitch(const engine::Size& board) {
    // A board 900 wide gives (900 - 100) / 4 = 200.
    return (board.width - 2 * kSideMargin) / kColumns;
}

float MemorySelectionGameModel::RowPitch(const engine::Size& board) {
    // A board 628 high gives (628 - 80 - 148) / 2 = 200.
    return (board.height - kTopMargin - kBottomRoom) / kRows;
}

engine::Point MemorySelectionGameModel::PlacePosition(int place, const engine::Size& board) {
    const float cx = ColumnPitch(board);
    const float cy = RowPitch(board);
    const int column = place % kColumns;
    const int row = place / kColumns;
    // The point is the centre of the place, with y growing upwards, so row 0 is on top. On a 900
    // by 628 board, place 5 is column 1, row 1: x = 100 + 50 + 200 = 350 and y = 628 - 300 - 80 =
    // 248.
    return engine::Point(cx * 0.5f + kSideMargin + cx * static_cast<float>(column),
                         board.height - (cy * 0.5f + static_cast<float>(row) * cy) - kTopMargin);
}
