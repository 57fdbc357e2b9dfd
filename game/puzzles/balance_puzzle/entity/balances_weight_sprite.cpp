/*
 * A weight the player can drag. It listens for touches while it is in the running scene, follows
 * the finger, and on release leaves the decision on its place to the layer before the manager
 * tests for the finish.
 */
#include "puzzles/balance_puzzle/entity/balances_weight_sprite.h"

#include <string>

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/balance_puzzle/layer/balances_layer.h"
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"
#include "utils/touch_util.h"

BalancesWeightSprite::BalancesWeightSprite() = default;

BalancesWeightSprite::~BalancesWeightSprite() = default;

bool BalancesWeightSprite::initByManagerByWeight(BalancePuzzleManager* manager, unsigned int weight) {
    const char* key = manager ? manager->GetSystemKey() : nullptr;
    // The value picks the picture: weight 5 with no key asks for "_5.png".
    if (!initWithSpriteFrameName(engine::formatString("%s_%u.png", key ? key : "", weight))) return false;
    weight_ = weight;
    manager_ = manager;
    return true;
}

void BalancesWeightSprite::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void BalancesWeightSprite::onExit() {
    // Pairs with onEnter, so the dispatcher does not keep a delegate that has left the scene.
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool BalancesWeightSprite::onTouchBegan(engine::Touch* touch) {
    return TouchUtil::isTouchForMe(this, touch);
}

void BalancesWeightSprite::onTouchMoved(engine::Touch* touch) {
    engine::Node* parent = getParent();
    if (!parent) return;
    // Adding the finger's movement, not its position, keeps the point where the weight was
    // gripped. Both points are converted, so the parent's own transform is allowed for.
    setPosition(getPosition() + parent->convertToNodeSpace(touch->getLocation()) -
                parent->convertToNodeSpace(touch->getPreviousLocation()));
}

void BalancesWeightSprite::onTouchEnded(engine::Touch*) {
    if (!manager_ || !manager_->layer()) return;
    manager_->layer()->AddWeightObject(this);
    manager_->CheckFinish();
}

void BalancesWeightSprite::onTouchCancelled(engine::Touch* touch) {
    // An interrupted drag is settled like a drop, so the weight is not left hanging where the
    // touch broke off without the layer hearing of it.
    onTouchEnded(touch);
}
