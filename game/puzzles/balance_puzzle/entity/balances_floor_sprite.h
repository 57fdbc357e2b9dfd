#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class BalancesWeightSprite;

// One pan of the balance: the weights on it stand side by side on its top
// edge, in the order they arrived, the row centred on the pan. It shows
// the model's pan; the layer keeps the two in step.
class BalancesFloorSprite : public engine::Sprite {
public:
    BalancesFloorSprite();
    ~BalancesFloorSprite() override;

    bool initByNameByScaleSize(const char* frame_name, unsigned int scale_size);

    // Moves the weight onto the pan at the end of the row (a weight already
    // there keeps its place); nothing when the pan is full.
    void AddToFloor(BalancesWeightSprite* weight);
    // Takes the weight off the pan when it is there.
    void RemoveFromFloor(BalancesWeightSprite* weight);
    bool IsFulled() const { return weights_.size() >= scale_size_; }
    bool Holds(const BalancesWeightSprite* weight) const;
    void ArrangeChildren();

    const std::vector<engine::RefPtr<BalancesWeightSprite>>& weights() const { return weights_; }
    unsigned int scale_size() const { return scale_size_; }
    void set_scale_size(unsigned int size) { scale_size_ = size; }
    // The sum of the values on the pan.
    unsigned int total_weight() const;

private:
    std::vector<engine::RefPtr<BalancesWeightSprite>> weights_;
    unsigned int scale_size_ = 0;
};
