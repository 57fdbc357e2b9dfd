#pragma once

#include "engine/scene/Sprite.h"

// The result's star that loses a half: a bright star whose right part is
// wiped away, 2 points a frame, from clip right down to clip end (in its
// parent's space).
class PuzzleStarEntity : public engine::Sprite {
public:
    static constexpr const char* kImage = "pop_puzzle_star_bright.png";
    static constexpr float kWipePerFrame = 2;

    PuzzleStarEntity();
    ~PuzzleStarEntity() override;

    // right: the star's x (its centre) plus its width. broken (an even new
    // score): the half star left of the centre is wiped away; otherwise the
    // right half of a full star.
    void Init(float right, bool broken);

    bool broken() const { return broken_; }
    float clip_right() const { return clip_right_; }
    float clip_end() const { return clip_end_; }

    // Wipes one step and draws the star clipped to the left of clip right.
    void visit(engine::Renderer* renderer) override;

private:
    bool broken_ = false;
    float clip_right_ = 0;
    float clip_end_ = 0;
};
