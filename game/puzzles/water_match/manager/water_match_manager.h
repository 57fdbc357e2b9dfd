#pragma once

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"

class WaterMatchLayer;

// Pour water: a row of beakers of different capacities holds some water.
// The player taps a beaker to lift it and another to pour: water flows
// until the source is empty or the target full. Solved (with the correct
// effect) when the answer beakers hold exactly their answer amounts. Retry
// and undo only click. Made by the mini-puzzle board for "p_beaker_N":
// Init(frame) makes the empty board, RunPuzzle fills it.
//
// Pictures (for "p_beaker_1" and "p_beaker_2" only): "bg_beaker_1.png" and,
// by capacity, "beaker_beakerNN.png", "beaker_lightNN.png",
// "beaker_waterNN.png", "beaker_water_bottomNN.png".
class WaterMatchManager : public PuzzleAbstract {
public:
    WaterMatchManager();
    ~WaterMatchManager() override;

    void Init(PuzzleRootLayer* frame) override;
    void RunPuzzle() override;
    void RunPuzzleComplete() override;

    WaterMatchLayer* layer() const { return layer_.get(); }
    PuzzleRootLayer* root_layer() const { return root_layer_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: the frame outlives its kind
    engine::RefPtr<WaterMatchLayer> layer_;
};
