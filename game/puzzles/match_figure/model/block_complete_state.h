#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// One goal of the match figure: the number of the piece it belongs to
// (index + 1), its position in the board's space and the angles it
// accepts, the first of them the shown answer's.
class BlockCompleteState : public engine::Ref {
public:
    // Autoreleased.
    static BlockCompleteState* create(int type, const engine::Point& point, const std::vector<int>& angles);

    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual engine::Point point() const { return point_; }
    virtual void set_point(const engine::Point& point) { point_ = point; }
    virtual const std::vector<int>& rotated_angle_arr() const { return rotated_angle_arr_; }
    virtual void set_rotated_angle_arr(const std::vector<int>& angles) { rotated_angle_arr_ = angles; }

private:
    int type_ = 0;
    engine::Point point_;
    std::vector<int> rotated_angle_arr_;
};
