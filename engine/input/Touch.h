#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse). Locations are in design coordinates, origin
// bottom left.
class Touch : public Ref {
public:
    Touch() = default;
    explicit Touch(int id) : id_(id) {}

    int getID() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    Point getDelta() const { return location_ - previous_; }
    // Where the touch started.
    const Point& getStartLocation() const { return start_; }

    // Sets a new location; the old one becomes the previous location.
    void moveTo(const Point& p) {
        previous_ = location_;
        location_ = p;
    }
    // Starts the touch at p (previous and start are p too).
    void startAt(const Point& p) { previous_ = location_ = start_ = p; }

private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace engine
