#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// One tile's state: its id, its place (column, row; row 0 the top row) and
// its angle, always 0, 90, 180 or 270 degrees. Changes are posted on the
// engine's notification centre with the tile model as object, so that the
// view follows without the model knowing it.
class RotateBlockBlockModel : public engine::Ref {
public:
    // Posted by Shake: the view shows the angle at once.
    static constexpr const char* kDidSetRotation = "did_block_model_set_rotation";
    // Posted by RotateToAngle: the view turns the tile with its animation.
    static constexpr const char* kDidRotate = "did_block_model_rotated";

    RotateBlockBlockModel();
    ~RotateBlockBlockModel() override;

    // Angle 0.
    bool init(int id, const engine::Point& coord);

    virtual int id() const { return id_; }
    virtual void set_id(int id) { id_ = id; }
    virtual const engine::Point& coord() const { return coord_; }
    virtual void set_coord(const engine::Point& coord) { coord_ = coord; }
    virtual float angle() const { return angle_; }
    virtual void set_angle(float angle) { angle_ = angle; }

    // A random quarter turn from upright (0 to 3 quarters), posted as set.
    void Shake();
    // That many quarters from upright, posted as set.
    void ShakeTo(int quarters);
    // One quarter further clockwise.
    void Rotate();
    void RotateToZero();
    // The angle becomes x taken as a whole number of degrees, modulo 360,
    // posted as rotated.
    void RotateToAngle(float x);

private:
    int id_ = 0;
    engine::Point coord_;
    float angle_ = 0;
};
