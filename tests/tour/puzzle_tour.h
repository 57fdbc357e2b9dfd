#pragma once

// What the puzzle parts of the tour share: reaching a demo puzzle through
// the real scene switch and finding the running frame and its kind.

#include "support/puzzle/PuzzleKind.h"
#include "tour.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace tour {

// The running puzzle scene's frame; null on any other scene.
PuzzleRootLayer* PuzzleFrame();

// The running frame's kind as Manager; null when another kind (or none)
// runs.
template <class Manager>
Manager* PuzzleKind() {
    return testing_support::PuzzleKindOf<Manager>(PuzzleFrame());
}

// From a plain scene standing for the place screen into the demo puzzle,
// a scored play without a story action; the loading cover is still up.
void EnterPuzzle(Tour& tour, const char* key);

// EnterPuzzle, then past the loading cover with the information panel
// closed; the frame's top bar is probed with the shot.
void EnterPuzzleAndPlay(Tour& tour, const char* key);

}  // namespace tour
