/*
 * Turns touches on a sprite into two flags: on_ says that the finger is still there, triggered_
 * that a press has not been polled yet. The touch callbacks write them, is_triggered() consumes
 * the second, and update() colours the sprite from the first on every frame. Touches and updates
 * arrive only between onEnter and onExit.
 */
#include "puzzles/component/game_pad/game_pad_button.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/component/game_pad/game_pad_button";
const engine::Color3B kHeldColour(166, 166, 166);
const engine::Color3B kFreeColour(255, 255, 255);

}  // namespace

GamePadButton::GamePadButton() = default;

GamePadButton::~GamePadButton() {
    effect_.reset();
    action_.reset();
    enable_ = on_ = triggered_ = false;
}

bool GamePadButton::initWithFile(const std::string& file) {
    if (!engine::Sprite::initWithFile(file)) {
        PM_FAILED_CHECK(kSourcePath);
        // Falls back to an empty sprite, so the result is true either way.
        init();
    }
    return true;
}

bool GamePadButton::is_triggered() {
    // A tap that begins and ends between two polls reports nothing: on_ is false again by then,
    // and the press is cleared all the same.
    const bool pressed = triggered_ && on_;
    triggered_ = false;
    return pressed;
}

void GamePadButton::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void GamePadButton::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    unscheduleUpdate();
    engine::Sprite::onExit();
}

void GamePadButton::update(float) {
    setColor(on_ ? kHeldColour : kFreeColour);
}

bool GamePadButton::onTouchBegan(engine::Touch* touch) {
    on_ = triggered_ = false;
    if (!enable_) return false;
    const engine::Point local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    // For a picture 80 wide, touches from x = -40 to x = 120 are claimed.
    if (local.x < -kTouchMargin || local.x > size.width + kTouchMargin || local.y < -kTouchMargin ||
        local.y > size.height + kTouchMargin)
        return false;
    on_ = triggered_ = true;
    return true;
}

void GamePadButton::onTouchMoved(engine::Touch* touch) {
    // A finger that left the button does not press it again by coming back.
    if (!on_) return;
    const engine::Point local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    // No margin here: a press begun beside the picture ends at its first move unless the finger is
    // then on the picture itself.
    on_ = local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

void GamePadButton::onTouchEnded(engine::Touch*) {
    on_ = false;
}

void GamePadButton::onTouchCancelled(engine::Touch*) {
    on_ = false;
}
