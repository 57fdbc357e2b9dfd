#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The pieces' parent: a batch node on the pieces' atlas that clips its
// drawing to its parent's rectangle on screen, so the agent leaving
// through the exit vanishes at the board's frame.
class UnblockPuzzleCellContainer : public engine::SpriteBatchNode {
public:
    // Room for this many pieces before the batch grows.
    static constexpr unsigned int kCapacity = 20;

    // Autoreleased; null when the texture cannot be read.
    static UnblockPuzzleCellContainer* create(const char* texture_file);

    // The clip box in world design points, from the parent (the
    // background): its position taken as a point of its own space and made
    // world, less its anchor, scaled. Without a parent, false.
    bool SetScissor(engine::Rect& box) const;

    void visit(engine::Renderer* renderer) override;
};
