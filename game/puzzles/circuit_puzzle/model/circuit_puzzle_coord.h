#pragma once

#include <string>

// A connection point of the circuit board: column c from 0 at the left,
// row r from 0 at the top.
struct CircuitPuzzleCoord {
    int c = 0;
    int r = 0;

    CircuitPuzzleCoord() = default;
    CircuitPuzzleCoord(int c_, int r_) : c(c_), r(r_) {}

    bool operator==(const CircuitPuzzleCoord& o) const { return c == o.c && r == o.r; }
    bool operator!=(const CircuitPuzzleCoord& o) const { return !(*this == o); }

    // "{%d,%d}": the point's key.
    std::string Key() const { return "{" + std::to_string(c) + "," + std::to_string(r) + "}"; }
};
