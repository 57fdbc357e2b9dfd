#pragma once

#include "engine/scene/Layer.h"

// The frame's layer under the top bar that holds the type view; it has no
// behaviour of its own.
class PuzzleMainLayer : public engine::Layer {
public:
    PuzzleMainLayer();
    ~PuzzleMainLayer() override;
};
