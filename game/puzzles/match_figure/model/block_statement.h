#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// One piece of the match figure as the play leaves it: its number (index
// + 1), its position in the board's space and its angle in degrees. A
// fixed piece ignores touches.
class BlockStatement : public engine::Ref {
public:
    // Autoreleased.
    static BlockStatement* create(int type, const engine::Point& point, int angle, bool fixed);

    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual engine::Point point() const { return point_; }
    virtual void set_point(const engine::Point& point) { point_ = point; }
    virtual bool fixed() const { return fixed_; }
    virtual void set_fixed(bool fixed) { fixed_ = fixed; }
    int rotated_angle() const { return rotated_angle_; }
    // A full turn or more is reduced to below 360; a negative angle is kept
    // as it is (goals list the angles they accept as the data writes them).
    void set_rotated_angle(int angle);

private:
    int type_ = 0;
    engine::Point point_;
    bool fixed_ = false;
    int rotated_angle_ = 0;
};
