/*
 * Turns touches on one cell into moves of its whole block. A touch that lands lifts the block off
 * the frame, long enough steps drag it, and the end lays it down, with a quarter turn first when
 * nothing was dragged. The cell registers with the touch dispatcher on entering the scene and
 * leaves it on exit.
 */
#include "puzzles/figure_frame/entity/figure_frame_element.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/figure_frame/entity/figure_frame_block.h"
#include "puzzles/figure_frame/model/figure_frame_model.h"
#include "utils/assert_util.h"
#include "utils/touch_util.h"

namespace {
const char* const kSourcePath = "puzzles/figure_frame/entity/figure_frame_element";
}

FigureFrameElement::FigureFrameElement() = default;

FigureFrameElement::~FigureFrameElement() = default;

bool FigureFrameElement::InitWithBlock(FigureFrameBlock* block, const std::string& frame_name, int index) {
    if (!block) PM_FAILED_CHECK(kSourcePath);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frame_name);
    if (!frame || !initWithSpriteFrame(frame)) init();
    block_ = block;
    index_ = index;
    return true;
}

// Before the cell enters the scene the value is only kept, and onEnter registers with it.
void FigureFrameElement::UpdateTouchPriority(int priority) {
    priority_ = priority;
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    if (touches->isRegistered(this)) touches->setPriority(priority, this);
}

void FigureFrameElement::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, priority_, true);
}

void FigureFrameElement::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool FigureFrameElement::onTouchBegan(engine::Touch* touch) {
    // Hidden cells of the shape take no touches.
    if (!block_ || !isVisible() || !block_->IsTouchedVisibleBlock(index_) || !TouchUtil::isTouchForMe(this, touch))
        return false;
    // Cleared for each touch: a value left from an earlier drag would make the next tap skip its
    // turn.
    moved_ = false;
    block_->DetatchBlockFromFrame();
    return true;
}

void FigureFrameElement::onTouchMoved(engine::Touch* touch) {
    if (!block_) return;
    const engine::Point delta = touch->getDelta();
    // Each step is tested alone and short ones are not summed, so a step of 0.3 neither moves the
    // block nor sets moved_.
    if (delta.length() < FigureFrameModel::kMinDragLength) return;
    moved_ = true;
    block_->MoveToPoint(delta);
}

void FigureFrameElement::onTouchEnded(engine::Touch*) {
    if (!block_) return;
    // Keeps the block while it is turned and laid down.
    engine::RefPtr<FigureFrameBlock> block(block_);
    // The turn comes first, so that the drop tests the turned mask.
    if (!moved_) block->Rotate();
    block->LayDownBlockOnFrame();
}

void FigureFrameElement::onTouchCancelled(engine::Touch*) {
    // A cancelled touch lays the block down where it is, without a turn.
    if (!block_) return;
    engine::RefPtr<FigureFrameBlock> block(block_);
    block->LayDownBlockOnFrame();
}
