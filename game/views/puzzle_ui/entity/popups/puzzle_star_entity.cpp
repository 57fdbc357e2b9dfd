/*
 * Draws a star whose visible part shrinks from the right: Init() sets where the clip starts and
 * ends, and each visit() moves it one step and draws what is left of it.
 */
#include "views/puzzle_ui/entity/popups/puzzle_star_entity.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

PuzzleStarEntity::PuzzleStarEntity() {
    if (!initWithFile(kImage)) init();
}

PuzzleStarEntity::~PuzzleStarEntity() = default;

// With the star at x 100 and 40 wide, right is 140: a full star wipes from 140 down to 100, a
// broken one from 100 down to 0.
void PuzzleStarEntity::Init(float right, bool broken) {
    broken_ = broken;
    const float width = getContentSize().width;
    if (broken) {
        clip_right_ = right - width;
        clip_end_ = 0;
    } else {
        clip_right_ = right;
        clip_end_ = right - width;
    }
}

void PuzzleStarEntity::visit(engine::Renderer* renderer) {
    if (!isVisible()) return;
    // The step is tied to visits, so a hidden star does not advance and the speed follows the
    // frame rate.
    if (clip_end_ < clip_right_) clip_right_ -= kWipePerFrame;
    if (!renderer) {
        engine::Sprite::visit(renderer);
        return;
    }
    // The clip is in the parent's space; the scissor takes design points.
    const engine::Point right = getParent() ? getParent()->convertToWorldSpace(engine::Point(clip_right_, 0))
                                            : engine::Point(clip_right_, 0);
    const engine::Size win = engine::Director::shared().getWinSize();
    renderer->pushScissor(engine::Rect(0, 0, right.x > 0 ? right.x : 0, win.height));
    engine::Sprite::visit(renderer);
    renderer->popScissor();
}
