/*
 * Holds the sequence, the player's taps and the clock of the show, without drawing anything. Parse
 * sets up the board and draws a first sequence; StartQuestion resets the clock, and repeated calls
 * to Advance report which lamps are due and when input opens. After that each tap is added to a
 * list that is compared with the whole sequence. ClearAllBlockState is needed between rounds, as
 * starting a show does not empty the taps.
 */
#include "puzzles/seq_dup_memory/model/seq_dup_memory_model.h"

#include <cmath>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/random_util.h"

namespace {

// Frame times add up with rounding; a moment is reached within this.
constexpr double kTimeSlack = 1e-6;

}  // namespace

bool SeqDupMemoryModel::Parse(const engine::Dictionary* args, const char* source_path) {
    // Reset before the first check, so a refused Parse leaves no lamps or sequence of an earlier
    // board. The show's clock is left to StartQuestion.
    block_num_ = x_num_ = y_num_ = x_margin_ = y_floor_margin_ = solution_index_num_ = 0;
    asset_name_.clear();
    solution_list_.clear();
    tapped_list_.clear();
    states_.clear();
    touch_enable_ = solved_ = showing_ = false;
    if (!args) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    if (const auto* name = engine::as<engine::String>(args->objectForKey("asset_name")))
        asset_name_ = name->getCString();
    const int x_num = puzzle_args::IntOf(args->objectForKey("x_num"), 0);
    const int y_num = puzzle_args::IntOf(args->objectForKey("y_num"), 0);
    const int length = puzzle_args::IntOf(args->objectForKey("solution_index_num"), 0);
    x_margin_ = 2 * puzzle_args::IntOf(args->objectForKey("x_margin"), 0);
    y_floor_margin_ = 2 * puzzle_args::IntOf(args->objectForKey("y_floor_margin"), 0);
    // Lamps are drawn from 0 to block num - 1 and the layout divides by the
    // sides: an empty board has neither.
    if (x_num < 1 || y_num < 1 || length < 0) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    x_num_ = x_num;
    y_num_ = y_num;
    block_num_ = x_num * y_num;
    solution_index_num_ = length;
    // One state per lamp: the index checks against block_num_ guard this vector, so both must
    // change together.
    states_.assign(static_cast<std::size_t>(block_num_), kIdle);
    MakeSolutionList();
    return true;
}

void SeqDupMemoryModel::MakeSolutionList() {
    solution_list_.clear();
    if (block_num_ < 1) return;
    // The bound is the highest index, so a 3 by 3 board passes 8. Each draw is independent, which
    // is how a lamp can repeat.
    for (int i = 0; i < solution_index_num_; ++i) solution_list_.push_back(RandomUtil::Random_0_Max(block_num_ - 1));
}

// Calling this during a show starts it again from the first lamp. Taps and judgement stay as they
// were.
void SeqDupMemoryModel::StartQuestion() {
    touch_enable_ = false;
    showing_ = true;
    elapsed_ = 0;
    blinked_ = 0;
}

SeqDupMemoryModel::Tick SeqDupMemoryModel::Advance(double seconds) {
    Tick tick;
    if (!showing_) return tick;
    elapsed_ += seconds;
    // The k-th lamp (from 1) at k times the interval.
    while (blinked_ < solution_list_.size() &&
           static_cast<double>(blinked_ + 1) * kBlinkInterval <= elapsed_ + kTimeSlack) {
        tick.blinks.push_back(solution_list_[blinked_]);
        ++blinked_;
    }
    // Opening falls after the last lamp: with 4 lamps the last is due at 3.4 s and input opens at
    // 5 s.
    if (static_cast<double>(OpenSeconds(static_cast<int>(solution_list_.size()))) <= elapsed_ + kTimeSlack) {
        showing_ = false;
        touch_enable_ = true;
        tick.opened = true;
    }
    return tick;
}

int SeqDupMemoryModel::OpenSeconds(int sequence_length) {
    // For 4 lamps, 6 * 0.85 = 5.1 is cut to 5. The slack keeps a product that should be whole,
    // such as 20 * 0.85 = 17, from being cut to 16 by rounding.
    return static_cast<int>(std::floor((sequence_length + 2) * kBlinkInterval + kTimeSlack));
}

bool SeqDupMemoryModel::Tap(int index) {
    if (!touch_enable_ || index < 0 || index >= block_num_) return false;
    // A second tap on the same lamp leaves the state as it is but still joins the list, as a
    // sequence with repeats needs.
    states_[static_cast<std::size_t>(index)] = kTapped;
    AddTappedObjectIndex(index);
    return true;
}

bool SeqDupMemoryModel::AddTappedObjectIndex(int index) {
    tapped_list_.push_back(index);
    // Length and order both count. For 2, 5, 2 the taps 2, 5 are not solved, the third tap solves,
    // and a fourth would undo it.
    solved_ = tapped_list_ == solution_list_;
    return solved_;
}

void SeqDupMemoryModel::ClearAllBlockState() {
    tapped_list_.clear();
    solved_ = false;
    for (int& state : states_) state = kIdle;
}

void SeqDupMemoryModel::ShowAnswer() {
    // Must come before solved_ is set, because it resets that flag. The puzzle is then solved with
    // an empty tap list.
    ClearAllBlockState();
    showing_ = false;
    touch_enable_ = false;
    solved_ = true;
}

int SeqDupMemoryModel::block_state(int index) const {
    // A lamp that does not exist answers as cleared, so callers need no check of their own.
    if (index < 0 || index >= block_num_) return kCleared;
    return states_[static_cast<std::size_t>(index)];
}

void SeqDupMemoryModel::set_block_state(int index, int state) {
    if (index < 0 || index >= block_num_) return;
    states_[static_cast<std::size_t>(index)] = state;
}

engine::Point SeqDupMemoryModel::LampPosition(int index, const engine::Size& background) const {
    if (x_num_ < 1 || y_num_ < 1) return engine::Point();
    const float column_pitch = background.width / static_cast<float>(x_num_ + 1) + static_cast<float>(x_margin_);
    const float row_pitch = background.height / static_cast<float>(y_num_ + 1);
    const int row = index / x_num_;
    const int column = index % x_num_;
    // With 3 by 3 lamps on 400 by 400, a stored side margin of 10 and a floor margin of 20, the
    // pitches are 110 and 100. Lamp 5 is row 1, column 2: x = 3 * 110 - 1 * 10 = 320, y = 100 + 20
    // = 120.
    return engine::Point(static_cast<float>(column + 1) * column_pitch - static_cast<float>((x_num_ - 2) * x_margin_),
                         static_cast<float>(row) * row_pitch + static_cast<float>(y_floor_margin_));
}
