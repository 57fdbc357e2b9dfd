#pragma once

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ActionInterval;
}

class BalancePuzzleManager;
class BalancesFloorSprite;
class BalancesWeightSprite;

// The balance scale's board: one batch node over the puzzle's texture with
// the background, the base, the beam with its two pans, the object on the
// left pan, a shadow per weight in a row below and the weights.
class BalancesLayer : public engine::SpriteBatchNode {
public:
    // The shadows' row stands this far above the layer's bottom.
    static constexpr float kShadowsBottom = 144;
    static constexpr float kBaseDrop = 8;
    static constexpr float kFloorLift = 6;
    // A tilt takes a second, bouncing, inside an ease-in of this rate.
    static constexpr float kTiltSeconds = 1;
    static constexpr float kTiltEaseRate = 0.9f;
    static constexpr int kTiltActionTag = 51;

    BalancesLayer();
    ~BalancesLayer() override;

    // The batch node on "<key>.png"; false when it cannot be made. Then the
    // view, tilted for the empty pan.
    bool initByManager(BalancePuzzleManager* manager);
    void MakeView();
    void MakeBg();
    void MakeBalance();
    void MakeBase();
    void MakeLine();
    void MakeFloor();
    void MakeLeftObejct();
    void MakeWeightObjectContainers();
    void MakeWeightObjects();

    // The drop of a weight: onto the right pan when it is let go above it
    // and the pan has room, else back to its shadow.
    void AddWeightObject(BalancesWeightSprite* weight);
    void AddToFloor(BalancesWeightSprite* weight);
    void AddToContainer(BalancesWeightSprite* weight);
    unsigned int TotalWeight() const;
    // The beam tilted for the pan's total.
    void Update();
    float CalculateDegree() const;
    void RotateBar(float degrees);
    engine::ActionInterval* Rotate(float degrees);

    BalancePuzzleManager* manager() const { return manager_; }
    engine::Sprite* bg() const { return bg_.get(); }
    engine::Sprite* balance_base() const { return balance_base_.get(); }
    engine::Sprite* balance_line() const { return balance_line_.get(); }
    BalancesFloorSprite* left_floor() const { return left_floor_.get(); }
    BalancesFloorSprite* right_floor() const { return right_floor_.get(); }
    engine::Sprite* left_object() const { return left_object_.get(); }
    // Value -> weight.
    engine::IntDictionary* weight_object_dic() const { return weight_object_dic_.get(); }
    // Value -> shadow.
    engine::IntDictionary* weight_container_dic() const { return weight_container_dic_.get(); }

private:
    std::string Frame(const char* suffix) const;

    BalancePuzzleManager* manager_ = nullptr;  // not retained
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> balance_base_;
    engine::RefPtr<engine::Sprite> balance_line_;
    engine::RefPtr<BalancesFloorSprite> left_floor_;
    engine::RefPtr<BalancesFloorSprite> right_floor_;
    engine::RefPtr<engine::Sprite> left_object_;
    engine::RefPtr<engine::IntDictionary> weight_object_dic_;
    engine::RefPtr<engine::IntDictionary> weight_container_dic_;
};
