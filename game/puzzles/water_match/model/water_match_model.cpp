/*
 * Holds the water amounts and the player's lifted beaker, and decides what each tap does to them.
 * Parse must accept the data first; it checks every list before storing anything, so the later
 * methods can index the beakers with the answer list. Tap then drives the game through Pour, which
 * moves water without changing the total. IsCorrect compares the current amounts with the answer,
 * and ShowAnswer overwrites them with it.
 */
#include "puzzles/water_match/model/water_match_model.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

// A number or a decimal text; any other item fails the list.
bool NumberOrTextItem(const engine::Ref* item, std::vector<int>& out) {
    int value = 0;
    if (!puzzle_args::NumberOrText(item, value)) return false;
    out.push_back(value);
    return true;
}

// The first `count` items of the array under key (all of it for count -1);
// false when it is missing, shorter or holds something else.
bool IntsOf(const engine::Dictionary* args, const char* key, long count, std::vector<int>& out) {
    out.clear();
    const std::size_t n = count < 0 ? puzzle_args::kAllItems : static_cast<std::size_t>(count);
    return puzzle_args::IntList(puzzle_args::Array(args, key), out, NumberOrTextItem, n);
}

}  // namespace

bool WaterMatchModel::Parse(const engine::Dictionary* args, const char* source_path) {
    // The old board goes first, so refused data leaves an empty board and not the previous one.
    beakers_.clear();
    answer_index_.clear();
    answer_remain_.clear();
    total_water_ = 0;
    selected_ = false;
    selected_index_ = 0;
    const engine::Array* names = puzzle_args::Array(args, "names");
    std::vector<int> fulls, remains, answer_index, answer_remain;
    // Only the number of names matters here: it sets how many beakers there are and how many items
    // fulls and remains must supply.
    const long n = names ? static_cast<long>(names->count()) : 0;
    // The order matters: answer_index is read before answer_remain because its size is the length
    // asked of the second list.
    bool good = names && IntsOf(args, "fulls", n, fulls) && IntsOf(args, "remains", n, remains) &&
                IntsOf(args, "answer_index", -1, answer_index) &&
                IntsOf(args, "answer_remain", static_cast<long>(answer_index.size()), answer_remain);
    // A capacity of 0 divides the water's height; water outside the beaker
    // would be poured out of nothing.
    for (long i = 0; good && i < n; ++i)
        good = fulls[static_cast<std::size_t>(i)] >= 1 && remains[static_cast<std::size_t>(i)] >= 0 &&
               remains[static_cast<std::size_t>(i)] <= fulls[static_cast<std::size_t>(i)];
    // Each answer is checked against the capacity of the beaker it names, which is why the index
    // test comes before the lookup in fulls.
    for (std::size_t i = 0; good && i < answer_index.size(); ++i) {
        const int index = answer_index[i];
        good = index >= 0 && index < n && answer_remain[i] >= 0 &&
               answer_remain[i] <= fulls[static_cast<std::size_t>(index)];
    }
    if (!good) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    for (long i = 0; i < n; ++i) {
        beakers_.push_back({fulls[static_cast<std::size_t>(i)], remains[static_cast<std::size_t>(i)]});
        total_water_ += remains[static_cast<std::size_t>(i)];
    }
    answer_index_ = answer_index;
    answer_remain_ = answer_remain;
    return true;
}

// Example: 5 units poured into a beaker of capacity 3 that holds 1 make a total of 6. The target
// ends full at 3 and the source keeps 6 - 3 = 3.
bool WaterMatchModel::Pour(int source, int target) {
    const int n = static_cast<int>(beakers_.size());
    if (source < 0 || source >= n || target < 0 || target >= n || source == target) return false;
    Beaker& from = beakers_[static_cast<std::size_t>(source)];
    Beaker& to = beakers_[static_cast<std::size_t>(target)];
    if (from.remain == 0 || to.remain == to.full) return false;
    const int total = from.remain + to.remain;
    if (to.full < total) {
        from.remain = total - to.full;
        to.remain = to.full;
    } else {
        from.remain = 0;
        to.remain = total;
    }
    return true;
}

WaterMatchModel::TapResult WaterMatchModel::Tap(int index) {
    if (index < 0 || index >= static_cast<int>(beakers_.size())) return TapResult::kNone;
    if (!selected_) {
        selected_ = true;
        selected_index_ = index;
        return TapResult::kLifted;
    }
    if (index == selected_index_) {
        selected_ = false;
        return TapResult::kPutBack;
    }
    // A refused pour leaves selected_ on, so the same beaker stays lifted and the next tap can try
    // another target.
    if (!Pour(selected_index_, index)) return TapResult::kRefused;
    selected_ = false;
    return TapResult::kPoured;
}

bool WaterMatchModel::IsCorrect() const {
    // A refused board has nothing to solve.
    if (beakers_.empty()) return false;
    for (std::size_t i = 0; i < answer_index_.size(); ++i) {
        const int index = answer_index_[i];
        if (index < 0 || index >= static_cast<int>(beakers_.size())) return false;
        if (beakers_[static_cast<std::size_t>(index)].remain != answer_remain_[i]) return false;
    }
    return true;
}

// Example: with 8 units in all and one answer beaker taking 4, 4 are left. Other beakers of
// capacity 3 and 5 then get 3 and 1, in board order.
bool WaterMatchModel::ShowAnswer(const char* source_path) {
    int left = total_water_;
    std::vector<bool> is_answer(beakers_.size(), false);
    for (std::size_t i = 0; i < answer_index_.size(); ++i) {
        left -= answer_remain_[i];
        is_answer[static_cast<std::size_t>(answer_index_[i])] = true;
    }
    // Tested before any beaker is written, so a failure leaves the board as it was.
    if (left < 0) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    for (std::size_t i = 0; i < answer_index_.size(); ++i)
        beakers_[static_cast<std::size_t>(answer_index_[i])].remain = answer_remain_[i];
    for (std::size_t i = 0; i < beakers_.size(); ++i) {
        if (is_answer[i]) continue;
        Beaker& beaker = beakers_[i];
        if (left > beaker.full) {
            beaker.remain = beaker.full;
            left -= beaker.full;
        } else {
            beaker.remain = left;
            left = 0;
        }
    }
    return true;
}

// Example: widths 100 and 60 in a row of 400 take 200 with the gap, so the row starts at (400 -
// 200) / 2 = 100 and the second beaker at 100 + 100 + 40 = 240. A row too wide for row_width
// starts at a negative x and sticks out equally on both sides.
std::vector<float> WaterMatchModel::RowLefts(const std::vector<float>& widths, float row_width) {
    float sum = 0;
    for (float width : widths) sum += width;
    // The empty case is split off because size() - 1 is unsigned and would wrap round to a huge
    // gap.
    const float gaps = widths.empty() ? 0 : static_cast<float>(widths.size() - 1) * kBeakerGap;
    std::vector<float> lefts;
    float x = (row_width - (gaps + sum)) / 2;
    for (float width : widths) {
        lefts.push_back(x);
        x += width + kBeakerGap;
    }
    return lefts;
}
