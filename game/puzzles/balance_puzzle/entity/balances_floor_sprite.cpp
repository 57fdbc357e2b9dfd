/*
 * Keeps the weights of one pan in a list and as child sprites, and lays the row out again after
 * each arrival or departure. The list holds references, so a weight on the pan stays alive even
 * while detached from its parent.
 */
#include "puzzles/balance_puzzle/entity/balances_floor_sprite.h"

#include <algorithm>

#include "puzzles/balance_puzzle/entity/balances_weight_sprite.h"

BalancesFloorSprite::BalancesFloorSprite() = default;

BalancesFloorSprite::~BalancesFloorSprite() = default;

bool BalancesFloorSprite::initByNameByScaleSize(const char* frame_name, unsigned int scale_size) {
    if (!initWithSpriteFrameName(frame_name ? frame_name : "")) return false;
    scale_size_ = scale_size;
    return true;
}

bool BalancesFloorSprite::Holds(const BalancesWeightSprite* weight) const {
    return std::any_of(weights_.begin(), weights_.end(), [&](const auto& w) { return w.get() == weight; });
}

void BalancesFloorSprite::AddToFloor(BalancesWeightSprite* weight) {
    if (!weight) return;
    if (!Holds(weight)) {
        // The limit applies to newcomers. A weight already listed goes on to ArrangeChildren,
        // which puts it back in its place after a drag.
        if (IsFulled()) return;
        weights_.push_back(weight);
    }
    if (weight->getParent() != this) {
        engine::RefPtr<BalancesWeightSprite> hold(weight);
        // The former pan's own list is not touched here; its RemoveFromFloor does that.
        if (weight->getParent()) weight->removeFromParentAndCleanup(false);
        addChild(weight);
    }
    ArrangeChildren();
}

void BalancesFloorSprite::RemoveFromFloor(BalancesWeightSprite* weight) {
    auto found = std::find_if(weights_.begin(), weights_.end(), [&](const auto& w) { return w.get() == weight; });
    if (found == weights_.end()) return;
    // The list may hold the last reference, and the weight is still used after the erase.
    engine::RefPtr<BalancesWeightSprite> hold(weight);
    weights_.erase(found);
    if (weight->getParent() == this) weight->removeFromParentAndCleanup(false);
    ArrangeChildren();
}

unsigned int BalancesFloorSprite::total_weight() const {
    unsigned int total = 0;
    for (const auto& weight : weights_) total += weight->weight();
    return total;
}

void BalancesFloorSprite::ArrangeChildren() {
    float width = 0;
    for (const auto& weight : weights_) width += weight->getContentSize().width;
    const engine::Size& pan = getContentSize();
    // On a pan 200 wide, weights 40 and 60 wide start at x = 50, with centres at 70 and 120. A row
    // wider than the pan overhangs equally on both sides.
    float x = -width / 2 + pan.width / 2;
    for (const auto& weight : weights_) {
        const engine::Size& size = weight->getContentSize();
        weight->setPosition(engine::Point(x + size.width / 2, pan.height + size.height / 2));
        x += size.width;
    }
}
