#pragma once

#include "engine/base/Geometry.h"

// A dot of the one-stroke figure: its one-character name in the data and
// its grid point (x from the left, y from the bottom, whole grid units).
struct DrawOnceDot {
    char alias = 0;
    engine::Point coordinate;

    DrawOnceDot() = default;
    DrawOnceDot(char alias_, const engine::Point& coordinate_) : alias(alias_), coordinate(coordinate_) {}
};
