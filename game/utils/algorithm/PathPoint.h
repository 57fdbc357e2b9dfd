#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A grid position as an object, the data of a point-type search node.
class PathPoint : public engine::Ref {
public:
    explicit PathPoint(const engine::Point& point = engine::Point()) : point_(point) {}

    // Autoreleased.
    static PathPoint* create(const engine::Point& point) {
        auto* p = new PathPoint(point);
        p->autorelease();
        return p;
    }

    const engine::Point& point() const { return point_; }

private:
    engine::Point point_;
};
