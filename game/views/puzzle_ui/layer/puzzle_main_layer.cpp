/*
 * Initializes the layer on construction, so it can take children at once.
 */
#include "views/puzzle_ui/layer/puzzle_main_layer.h"

PuzzleMainLayer::PuzzleMainLayer() {
    init();
}

PuzzleMainLayer::~PuzzleMainLayer() = default;
