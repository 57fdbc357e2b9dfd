#pragma once

#include <vector>

namespace engine {
class Dictionary;
}

// The rules of the balance scale, apart from any sprite: weights of
// distinct values wait beside a two-pan balance whose left pan carries the
// object; the right pan holds at most scale size weights. Solved when the
// weights on the right pan add up to the object's weight.
class BalanceModel {
public:
    // What reading the arguments found wrong; the board is built with what
    // is usable.
    struct Problems {
        // "scale_size" missing or 0: the pan holds nothing and no answer can
        // be shown.
        bool no_room = false;
        // Values of "weights" given more than once (kept once).
        std::vector<int> repeated_weights;
    };

    // The tilt's geometry: the balance base's position y and height and the
    // beam's width.
    struct Geometry {
        float base_y = 0;
        float base_height = 0;
        float line_width = 0;
    };

    // "object_weight" and "scale_size" (integers, 0 when absent or
    // negative) and "weights" (an array of integers).
    Problems ResetByArgs(const engine::Dictionary* args);

    int object_weight() const { return object_weight_; }
    int scale_size() const { return scale_size_; }
    // The values in shadow order from the left.
    const std::vector<int>& weights() const { return weights_; }
    bool HasWeight(int value) const;
    // The right pan's weights in the order they arrived.
    const std::vector<int>& pan() const { return pan_; }
    bool IsOnPan(int value) const;
    bool IsFulled() const { return static_cast<int>(pan_.size()) >= scale_size_; }

    // Onto the right pan: false when the pan is full or there is no such
    // weight. A weight already on the pan stays there once: it is never
    // counted twice.
    bool AddToPan(int value);
    // Off the pan, back to its shadow.
    void RemoveFromPan(int value);
    void ClearPan() { pan_.clear(); }
    int TotalWeight() const;
    bool IsSolved() const { return TotalWeight() == object_weight_; }

    // The beam's angle in degrees (clockwise): level when the pan's total is
    // the object's weight, steepest towards the object with an empty pan,
    // the other way as the total exceeds, no further than at twice the
    // object's weight. Always a number: a 0 object weight counts as level
    // when the pan is empty and as the steepest other way otherwise.
    static float CalculateDegree(int total, int object_weight, const Geometry& geometry);
    float CalculateDegree(const Geometry& geometry) const {
        return CalculateDegree(TotalWeight(), object_weight_, geometry);
    }

    // The first combination of at most scale size distinct weights, tried
    // depth first in the weights' order, that adds up to the object's
    // weight; empty when there is none.
    std::vector<int> FindAnswer() const;
    // That combination alone on the pan; false (nothing changes) when
    // there is none.
    bool ShowAnswer();

private:
    bool FindAnswerForGoal(std::vector<int>& values, int goal, int depth, int* found_depth) const;

    int object_weight_ = 0;
    int scale_size_ = 0;
    std::vector<int> weights_;
    std::vector<int> pan_;
};
