/*
 * Links one picture object to its manager through touch. The sprite is registered with the touch
 * dispatcher from onEnter to onExit, and a touch on it sends its index to the manager. It does not
 * light itself: the manager answers through BacklightVisible on its objects.
 */
#include "puzzles/sel_puzzle/entity/sel_puzzle_sprite.h"

#include "engine/director/Director.h"
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

SelPuzzleSprite::SelPuzzleSprite() = default;

SelPuzzleSprite::~SelPuzzleSprite() = default;

bool SelPuzzleSprite::Init(SelPuzzleManager* manager, int index) {
    init();
    manager_ = manager;
    index_ = index;
    return true;
}

void SelPuzzleSprite::SetBacklight(const char* frame_name) {
    // Later calls reuse the same child and change only its frame.
    if (!backlight_) {
        backlight_ = engine::RefPtr<engine::Sprite>::adopt(new engine::Sprite);
        backlight_->init();
        // Behind the object: the glow shows around it.
        addChild(backlight_.get(), kBacklightZOrder);
    }
    puzzle_ui::SetSpriteFrame(backlight_.get(), frame_name);
    // The centre comes from the object's current size, so its own frame must be set before this
    // call.
    const engine::Size size = getContentSize();
    backlight_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backlight_->setPosition(engine::Point(size.width / 2, size.height / 2));
    backlight_->setVisible(false);
}

void SelPuzzleSprite::BacklightVisible(bool visible) {
    if (backlight_) backlight_->setVisible(visible);
}

void SelPuzzleSprite::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void SelPuzzleSprite::RemoveFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void SelPuzzleSprite::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void SelPuzzleSprite::onExit() {
    RemoveFromTouchDispatcher();
    engine::Sprite::onExit();
}

bool SelPuzzleSprite::onTouchBegan(engine::Touch* touch) {
    // A miss returns false, which leaves the touch to the other delegates.
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    if (manager_) manager_->TappedObject(index_);
    return true;
}
