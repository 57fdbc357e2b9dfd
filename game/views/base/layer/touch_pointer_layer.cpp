/*
 * Plays a short cursor animation and a sound where the player taps, while letting the touch carry
 * on to whatever lies beneath. A touch is remembered where it goes down, stops counting as a tap
 * once it strays too far, and is judged in EndTouch when it ends. Each tap gets a sprite of its
 * own, which removes itself when its animation is over.
 */
#include "views/base/layer/touch_pointer_layer.h"

#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/base/popup/popup_controller.h"

namespace {

const char* const kSourcePath = "views/base/layer/touch_pointer_layer";

}  // namespace

// The frames are loaded once here and shared by every cursor. A picture that cannot be loaded is
// reported and left out, so the animation merely gets shorter.
TouchPointerLayer::TouchPointerLayer() : frames_(engine::RefPtr<engine::Array>::adopt(new engine::Array)) {
    frames_->reserve(kFrameCount);
    for (int i = 1; i <= kFrameCount; ++i) {
        // Padded to four digits and counted from 1: the first name is "cursor_0001.png".
        const std::string name = engine::formatString("%s%04d.png", "cursor_", i);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(name);
        if (!texture) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        engine::SpriteFrame* frame =
            engine::SpriteFrame::create(texture, engine::Rect(engine::Point(), texture->contentSize()));
        engine::AnimationFrame* animation_frame =
            frame ? engine::AnimationFrame::create(frame, kDelayUnitsPerFrame) : nullptr;
        if (!animation_frame) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        frames_->addObject(animation_frame);
    }
}

TouchPointerLayer::~TouchPointerLayer() = default;

bool TouchPointerLayer::Init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TouchPointerLayer::registerWithTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool TouchPointerLayer::onTouchBegan(engine::Touch* touch) {
    tracking_ = true;
    touch_point_ = convertTouchToNodeSpace(touch);
    // Claimed so the move and the end come here too; not swallowed.
    return true;
}

void TouchPointerLayer::onTouchMoved(engine::Touch* touch) {
    if (!tracking_ || !using_) return;
    const engine::Point now = convertTouchToNodeSpace(touch);
    // Each axis is measured on its own from where the finger went down. Once over the limit the
    // touch stays rejected, even if the finger comes back, until the next onTouchBegan.
    if (std::fabs(now.x - touch_point_.x) > kTapSlop || std::fabs(now.y - touch_point_.y) > kTapSlop)
        tracking_ = false;
}

void TouchPointerLayer::onTouchEnded(engine::Touch*) {
    EndTouch();
}

// A cancelled touch is handled as a lifted one, so it can play the effect too.
void TouchPointerLayer::onTouchCancelled(engine::Touch*) {
    EndTouch();
}

void TouchPointerLayer::EndTouch() {
    // Popups are looked for when the touch ends, so one that opened while the finger was down also
    // suppresses the effect.
    if (!PopupController::IsExistPopupOnScreen() && tracking_ && using_) {
        PMAudioEngine::SharedObject()->PlaySearching();
        // Where the finger went down, not where it was lifted.
        AnimateTouchPointer(touch_point_);
    }
}

void TouchPointerLayer::AnimateTouchPointer(const engine::Point& point) {
    engine::Sprite* cursor = engine::Sprite::create();
    cursor->setPosition(point);
    addChild(cursor);
    engine::Animation* animation = engine::Animation::create(frames_.get(), kSecondsPerDelayUnit, 1);
    // The removal runs only after the animation has finished. CallFuncN hands over the node
    // running the action, so with several cursors on screen each one removes itself and no list of
    // them is needed.
    cursor->runAction(engine::Sequence::create(
        engine::Animate::create(animation),
        engine::CallFuncN::create(this, engine::memberHandler(&TouchPointerLayer::ClearTouchPointer))));
}

void TouchPointerLayer::ClearTouchPointer(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
