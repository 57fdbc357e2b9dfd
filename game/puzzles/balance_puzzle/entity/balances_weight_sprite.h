#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class BalancePuzzleManager;

// One weight of the balance scale, known by its value. Dragged (priority 0,
// swallowing) without limits; let go, it is dropped on the right pan or
// goes back to its shadow. It registers whenever it enters the stage, so it
// keeps taking touches as it moves between the layer and the pan.
class BalancesWeightSprite : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    BalancesWeightSprite();
    ~BalancesWeightSprite() override;

    // The frame "<key>_<value>.png"; false when it is missing.
    bool initByManagerByWeight(BalancePuzzleManager* manager, unsigned int weight);

    unsigned int weight() const { return weight_; }
    void set_weight(unsigned int weight) { weight_ = weight; }
    BalancePuzzleManager* manager() const { return manager_; }
    void set_manager(BalancePuzzleManager* manager) { manager_ = manager; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    unsigned int weight_ = 0;
    BalancePuzzleManager* manager_ = nullptr;  // not retained
};
