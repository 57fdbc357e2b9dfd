#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class ArrangeNumDestSlot;
class ArrangeNumNode;

// One numbered block of the arrange numbers puzzle. Dragged (priority 0,
// swallowing) anywhere inside the node, it is dropped on the cell under
// its centre or goes home. Where it lies is the model's; the block shows it.
class ArrangeNumBlock : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    ArrangeNumBlock();
    ~ArrangeNumBlock() override;

    // The frame "<key>_%02d.png" of the number; false (with the failed
    // check) when it is missing.
    bool init(ArrangeNumNode* node, const char* key, unsigned int number);
    using engine::Sprite::init;

    // The drop: on the cell under the block, or home; then the solved test.
    void Arrange();
    void AddToTouchDelegate();
    void RemoveFromTouchDelegate();

    ArrangeNumNode* node() const { return node_; }
    unsigned int number() const { return number_; }
    // The cell it lies on (the model's), or null at home.
    ArrangeNumDestSlot* dest_slot() const;
    float max_x() const { return max_x_; }
    float max_y() const { return max_y_; }
    float min_x() const { return min_x_; }
    float min_y() const { return min_y_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    ArrangeNumNode* node_ = nullptr;  // not retained
    unsigned int number_ = 0;
    // The limits of its centre in the node's space.
    float max_x_ = 0;
    float max_y_ = 0;
    float min_x_ = 0;
    float min_y_ = 0;
};
