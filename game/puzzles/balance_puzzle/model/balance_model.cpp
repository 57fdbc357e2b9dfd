/*
 * Keeps the weights, the pan and the object's weight as plain numbers, and works out the beam's
 * angle and the answer from them. ResetByArgs has to come first; after it, AddToPan lets only
 * known weights onto the pan, each once and no more than there is room for. The search for an
 * answer reads the weights but not the pan.
 */
#include "puzzles/balance_puzzle/model/balance_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"

BalanceModel::Problems BalanceModel::ResetByArgs(const engine::Dictionary* args) {
    Problems problems;
    // Absent counts and negative ones are 0.
    object_weight_ = scale_size_ = 0;
    puzzle_args::Int(args, "object_weight", object_weight_);
    puzzle_args::Int(args, "scale_size", scale_size_);
    object_weight_ = std::max(0, object_weight_);
    scale_size_ = std::max(0, scale_size_);
    // Tested after the clamp, so a negative size counts as no room too.
    problems.no_room = scale_size_ == 0;
    weights_.clear();
    pan_.clear();
    const engine::Array* values = puzzle_args::Array(args, "weights");
    if (values) {
        for (engine::Ref* element : *values) {
            // Elements that are not integers are passed over without a report.
            const auto* value = engine::as<engine::Integer>(element);
            if (!value) continue;
            // Weights are known by their value: a repeated one would be a
            // second picture of the same weight.
            if (HasWeight(value->getValue()))
                problems.repeated_weights.push_back(value->getValue());
            else
                weights_.push_back(value->getValue());
        }
    }
    return problems;
}

bool BalanceModel::HasWeight(int value) const {
    return std::find(weights_.begin(), weights_.end(), value) != weights_.end();
}

bool BalanceModel::IsOnPan(int value) const {
    return std::find(pan_.begin(), pan_.end(), value) != pan_.end();
}

// The order of the tests matters: a weight already on a full pan is accepted, and only a new one
// is refused for want of room.
bool BalanceModel::AddToPan(int value) {
    if (!HasWeight(value)) return false;
    if (IsOnPan(value)) return true;
    if (IsFulled()) return false;
    pan_.push_back(value);
    return true;
}

void BalanceModel::RemoveFromPan(int value) {
    pan_.erase(std::remove(pan_.begin(), pan_.end(), value), pan_.end());
}

int BalanceModel::TotalWeight() const {
    int total = 0;
    for (int value : pan_) total += value;
    return total;
}

float BalanceModel::CalculateDegree(int total, int object_weight, const Geometry& g) {
    double ratio;
    if (object_weight > 0)
        ratio = static_cast<double>(total) / object_weight;
    else
        ratio = total == 0 ? 1.0 : 2.0;
    // The beam's end moves between bottom and top, with the pivot halfway. With base_y 100, height
    // 80 and width 300 these are 60, 220 and 140, and the reach is 200. An empty pan gives
    // asin(-80/200), about -23.6 degrees; an equal total gives 0; double or more stops at about
    // 23.6.
    const double top = g.base_y + 1.5 * g.base_height;
    const double bottom = g.base_y - g.base_height / 2;
    const double pivot = g.base_y + g.base_height / 2;
    const double level = std::min(bottom + ratio * (top - bottom) / 2, top);
    const double reach = g.line_width / 2 + 50;
    // A base taller than the beam's reach would ask for an arcsine past 1.
    const double s = std::max(-1.0, std::min(1.0, (level - pivot) / reach));
    return static_cast<float>(std::asin(s) * 180 / 3.141592);
}

std::vector<int> BalanceModel::FindAnswer() const {
    std::vector<int> answer;
    // No room on the pan: nothing to search (and no entry to write).
    if (scale_size_ <= 0) return answer;
    // One slot for each place on the pan; found_depth tells how many of them the answer fills.
    std::vector<int> values(scale_size_, -1);
    int found_depth = -1;
    if (FindAnswerForGoal(values, object_weight_, 0, &found_depth))
        answer.assign(values.begin(), values.begin() + found_depth + 1);
    return answer;
}

// Tries each unused weight at this depth and searches the rest of the goal one level deeper. For a
// goal of 7, room for 2 and weights 5, 3, 4, the 5 leaves 2, which nothing fits; the 3 leaves 4,
// and the answer is 3, 4.
bool BalanceModel::FindAnswerForGoal(std::vector<int>& values, int goal, int depth, int* found_depth) const {
    for (int value : weights_) {
        // Looks only at the slots before depth; those from there on may hold leftovers of
        // abandoned branches.
        if (std::find(values.begin(), values.begin() + depth, value) != values.begin() + depth) continue;
        values[depth] = value;
        if (value == goal) {
            *found_depth = depth;
            return true;
        }
        if (value > goal) continue;
        if (depth + 1 < scale_size_ && FindAnswerForGoal(values, goal - value, depth + 1, found_depth)) return true;
    }
    return false;
}

bool BalanceModel::ShowAnswer() {
    const std::vector<int> answer = FindAnswer();
    // A match always fills at least one slot, so an empty list can only mean that nothing was
    // found.
    if (answer.empty()) return false;
    pan_ = answer;
    return true;
}
