#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A straight line between two points, drawn by stretching one picture
// along its width: the picture stands at the start point (anchor (0, 0.5)),
// turned toward the end and scaled to the distance.
class DrawOnceLineSprite : public engine::Node {
public:
    DrawOnceLineSprite();
    ~DrawOnceLineSprite() override;

    static DrawOnceLineSprite* create(const engine::Point& start, const engine::Point& end, const char* image_file);

    bool Init(const engine::Point& start, const engine::Point& end, const char* image_file);
    void SetLine(const engine::Point& start, const engine::Point& end);
    // Length, angle, rotation and scale from the two points.
    void CalcLength();

    const engine::Point& start_point() const { return start_; }
    const engine::Point& end_point() const { return end_; }
    float length() const { return length_; }
    // Degrees, clockwise.
    float line_rotation() const { return rotation_; }
    float horizontal_scale() const { return scale_; }
    engine::Sprite* line_sprite() const { return line_sprite_.get(); }

private:
    void PlaceLineSprite();

    engine::Point start_;
    engine::Point end_;
    engine::RefPtr<engine::Sprite> line_sprite_;
    float length_ = 0;
    float angle_ = 0;  // radians
    float rotation_ = 0;
    float scale_ = 1;
};
