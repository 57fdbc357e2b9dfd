#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_coord.h"

// One connection point of the circuit board: the frame
// "<system key>_point.png" at its coord's position. The model keeps the
// wires it carries.
class CircuitPuzzleTouchPoint : public engine::Sprite {
public:
    CircuitPuzzleTouchPoint();
    ~CircuitPuzzleTouchPoint() override;

    // A missing frame is the failed check and leaves an empty sprite. True.
    bool init(const std::string& key, const CircuitPuzzleCoord& coord);
    using engine::Sprite::init;

    virtual const CircuitPuzzleCoord& coord() const { return coord_; }
    virtual void set_coord(const CircuitPuzzleCoord& coord) { coord_ = coord; }

    bool operator==(const CircuitPuzzleTouchPoint& other) const { return coord_ == other.coord_; }
    bool operator!=(const CircuitPuzzleTouchPoint& other) const { return !(*this == other); }

private:
    CircuitPuzzleCoord coord_;
};
