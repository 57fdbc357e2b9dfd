/*
 * Makes a bottle touchable while it is on stage: it joins the touch dispatcher on entering, leaves
 * it on exiting, and hands a touch that begins on it to its delegate.
 */
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite.h"

#include "engine/director/Director.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite_delegate.h"
#include "utils/touch_util.h"

MemorySelectionGameSprite::MemorySelectionGameSprite() = default;

MemorySelectionGameSprite::~MemorySelectionGameSprite() = default;

void MemorySelectionGameSprite::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MemorySelectionGameSprite::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool MemorySelectionGameSprite::onTouchBegan(engine::Touch* touch) {
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    // The manager clears the delegate when it releases its bottles, so it may be null; the touch
    // is claimed all the same.
    if (delegate_) delegate_->TouchedSelectionNode(this);
    return true;
}
