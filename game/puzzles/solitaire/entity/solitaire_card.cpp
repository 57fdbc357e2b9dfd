/*
 * Shows one numbered card and turns touches into drags. A touch on a card that is not fixed tells
 * the manager it was picked up, moves shift the sprite, and the end of the touch reports the drop.
 * The card decides nothing about where it belongs: the manager reads its position and may move it
 * again.
 */
#include "puzzles/solitaire/entity/solitaire_card.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "puzzles/solitaire/manager/solitaire_manager.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/solitaire/entity/solitaire_card";

constexpr float kValueSize = 42;
const engine::Color3B kValueColor(35, 24, 21);
constexpr std::uint8_t kValueOpacity = 190;
const engine::Color3B kFixedColor(103, 195, 235);
constexpr std::uint8_t kFixedOpacity = 255;

}  // namespace

SolitaireCard* SolitaireCard::create(SolitaireManager* manager, int index, int value, const char* image) {
    auto* card = new SolitaireCard;
    if (!manager || value < 0) PM_FAILED_CHECK(kSourcePath);
    card->manager_ = manager;
    card->index_ = index;
    card->value_ = value;
    engine::Sprite* picture = puzzle_ui::MakeSprite(image);
    // The sprite needs its size before MakeValueLabel, which centres the number on it. Without a
    // texture the card is still made, only without a picture.
    if (picture->getTexture()) card->initWithTexture(picture->getTexture());
    else card->init();
    card->setAnchorPoint(engine::Point(0, 0));
    card->MakeValueLabel();
    // The caller does not own the result: it has to be retained or given a parent before the pool
    // drains.
    card->autorelease();
    return card;
}

void SolitaireCard::MakeValueLabel() {
    const engine::Size& size = getContentSize();
    value_label_ = engine::LabelTTF::create(std::to_string(value_), "Helvetica", kValueSize);
    value_label_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(value_label_);
    RefreshValue();
}

// Writes the number, colour and opacity from the current fields. set_value does not call this, so
// a changed value shows only after a refresh.
void SolitaireCard::RefreshValue() {
    if (!value_label_) return;
    value_label_->setString(std::to_string(value_));
    value_label_->setColor(is_fixed_ ? kFixedColor : kValueColor);
    value_label_->setOpacity(is_fixed_ ? kFixedOpacity : kValueOpacity);
}

void SolitaireCard::set_is_fixed(bool fixed) {
    is_fixed_ = fixed;
    RefreshValue();
}

void SolitaireCard::onEnter() {
    engine::Sprite::onEnter();
    // Registered while on stage only; onExit takes the card out again so the dispatcher keeps no
    // pointer to a card that has left.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void SolitaireCard::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool SolitaireCard::onTouchBegan(engine::Touch* touch) {
    // Fixed cards refuse the touch here, so they never reach PickedCard or MovedCard.
    if (is_fixed_ || !manager_ || !TouchUtil::isTouchForMe(this, touch)) return false;
    dragging_ = true;
    manager_->PickedCard(this);
    return true;
}

void SolitaireCard::onTouchMoved(engine::Touch* touch) {
    if (dragging_) setPosition(getPosition() + touch->getDelta());
}

void SolitaireCard::onTouchEnded(engine::Touch*) {
    if (!dragging_) return;
    // Cleared before the manager is told, as MovedCard may reposition the card and the drag must
    // be over by then.
    dragging_ = false;
    PMAudioEngine::SharedObject()->PlayPutObject();
    if (manager_) manager_->MovedCard(this);
}

void SolitaireCard::onTouchCancelled(engine::Touch* touch) {
    // A cancelled touch counts as a drop where the card is; otherwise it would stay picked up in
    // the board model.
    onTouchEnded(touch);
}
