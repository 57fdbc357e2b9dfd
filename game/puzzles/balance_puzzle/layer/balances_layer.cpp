/*
 * Builds the scale's board and moves weights between their shadows and the right pan. The pieces
 * are made from the background up to the weights, because later ones are children of earlier ones
 * or are placed by their sizes. A dropped weight enters through AddWeightObject, which hands it to
 * AddToFloor or AddToContainer. Both change the manager's model before the sprites follow, and
 * then Update turns the model's total into a new tilt. What lies on the pan is decided by the
 * model, not by the sprites' parents.
 */
#include "puzzles/balance_puzzle/layer/balances_layer.h"

#include <cmath>

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/balance_puzzle/entity/balances_floor_sprite.h"
#include "puzzles/balance_puzzle/entity/balances_weight_sprite.h"
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"
#include "puzzles/balance_puzzle/model/balance_model.h"
#include "utils/pm_audio_engine.h"

BalancesLayer::BalancesLayer() = default;

BalancesLayer::~BalancesLayer() = default;

bool BalancesLayer::initByManager(BalancePuzzleManager* manager) {
    if (!manager) return false;
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(
        engine::formatString("%s.png", manager->GetSystemKey() ? manager->GetSystemKey() : ""));
    if (!texture || !initWithTexture(texture, 29)) return false;
    // Set before MakeView, since Frame and the Make methods read the manager; the two dictionaries
    // below must likewise exist before the shadows and weights are entered in them.
    manager_ = manager;
    weight_object_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
    weight_container_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
    MakeView();
    // Each weight placed in MakeView has already started a tilt, so this call matters for a board
    // without weights, which would otherwise stay level.
    Update();
    return true;
}

// Puts the puzzle's key before the suffix, so key "abc" and "_bg.png" give "abc_bg.png". Without a
// manager or a key the suffix alone is the name.
std::string BalancesLayer::Frame(const char* suffix) const {
    const char* key = manager_ ? manager_->GetSystemKey() : nullptr;
    return std::string(key ? key : "") + suffix;
}

void BalancesLayer::MakeView() {
    MakeBg();
    MakeBalance();
    MakeLeftObejct();
    MakeWeightObjectContainers();
    MakeWeightObjects();
}

void BalancesLayer::MakeBg() {
    bg_ = engine::Sprite::createWithSpriteFrameName(Frame("_bg.png"));
    if (!bg_) return;
    const engine::Size& size = bg_->getContentSize();
    bg_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg_.get());
}

void BalancesLayer::MakeBalance() {
    MakeBase();
    MakeLine();
    MakeFloor();
}

void BalancesLayer::MakeBase() {
    balance_base_ = engine::Sprite::createWithSpriteFrameName(Frame("_base.png"));
    if (!balance_base_ || !bg_) return;
    const engine::Size& bg = bg_->getContentSize();
    balance_base_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    balance_base_->setPosition(engine::Point(bg.width / 2, bg.height / 2 - kBaseDrop));
    addChild(balance_base_.get());
}

// The beam is a child of the base, so its position is in the base's own coordinates: the middle of
// the base's top edge.
void BalancesLayer::MakeLine() {
    balance_line_ = engine::Sprite::createWithSpriteFrameName(Frame("_line.png"));
    if (!balance_line_ || !balance_base_) return;
    const engine::Size& base = balance_base_->getContentSize();
    balance_line_->setPosition(engine::Point(base.width / 2, base.height));
    balance_base_->addChild(balance_line_.get());
}

// Hangs the pans on the beam's two ends as its children, so they travel with it when it turns.
// Both must be made before either is placed, because the height of the left one sets y for both.
void BalancesLayer::MakeFloor() {
    if (!balance_line_ || !manager_) return;
    const std::string frame = Frame("_floor.png");
    for (auto* floor : {&left_floor_, &right_floor_}) {
        auto made = engine::RefPtr<BalancesFloorSprite>::adopt(new BalancesFloorSprite);
        if (!made->initByNameByScaleSize(frame.c_str(), manager_->scale_size())) return;
        *floor = made;
    }
    const float y = left_floor_->getContentSize().height / 2 + kFloorLift;
    left_floor_->setPosition(engine::Point(0, y));
    right_floor_->setPosition(engine::Point(balance_line_->getContentSize().width, y));
    balance_line_->addChild(left_floor_.get());
    balance_line_->addChild(right_floor_.get());
}

void BalancesLayer::MakeLeftObejct() {
    left_object_ = engine::Sprite::createWithSpriteFrameName(Frame("_object.png"));
    if (!left_object_ || !left_floor_) return;
    const engine::Size& floor = left_floor_->getContentSize();
    // Anchored at the middle of its bottom edge, so the object stands on the pan's top edge
    // whatever its height.
    left_object_->setAnchorPoint(engine::Point(0.5f, 0));
    left_object_->setPosition(engine::Point(floor.width / 2, floor.height));
    left_floor_->addChild(left_object_.get());
}

void BalancesLayer::MakeWeightObjectContainers() {
    const std::vector<int>& values = manager_->model().weights();
    const float width = bg_ ? bg_->getContentSize().width : getContentSize().width;
    for (std::size_t k = 0; k < values.size(); ++k) {
        engine::Sprite* shadow =
            engine::Sprite::createWithSpriteFrameName(Frame(engine::formatString("_%d_shadow.png", values[k]).c_str()));
        if (!shadow) continue;
        // Each shadow is centred in an equal slot of the width: three weights over a width of 600
        // stand at 100, 300 and 500. A shadow without a picture leaves its slot empty and the
        // others keep their places.
        shadow->setPosition(engine::Point((k + 0.5f) * width / values.size(),
                                          shadow->getContentSize().height / 2 + kShadowsBottom));
        addChild(shadow);
        weight_container_dic_->setObject(shadow, values[k]);
    }
}

void BalancesLayer::MakeWeightObjects() {
    for (int value : manager_->model().weights()) {
        auto weight = engine::RefPtr<BalancesWeightSprite>::adopt(new BalancesWeightSprite);
        if (!weight->initByManagerByWeight(manager_, static_cast<unsigned int>(value))) continue;
        // Keyed by value, which works because the model keeps each value once. ShowAnswer in the
        // manager finds the sprites through this dictionary.
        weight_object_dic_->setObject(weight.get(), value);
        AddToContainer(weight.get());
    }
}

void BalancesLayer::AddWeightObject(BalancesWeightSprite* weight) {
    if (!weight) return;
    PMAudioEngine::SharedObject()->PlayPutObject();
    // The weight's position is read as a point of this layer, even for a
    // weight lying on the pan (whose position is the pan's): lifted off the
    // pan, it is judged far from it and goes back to its shadow.
    const engine::Point at = convertToWorldSpace(weight->getPosition());
    bool on_pan = false;
    if (right_floor_ && balance_line_) {
        // The pan's position is a point of the beam, so the beam converts it; the result follows
        // the current tilt, even in the middle of a swing.
        const engine::Point pan = balance_line_->convertToWorldSpace(right_floor_->getPosition());
        // The reach is a full pan width to either side, not half: a pan 100 wide at x 400 takes
        // drops between 300 and 500, both ends excluded, at any height above the pan's position.
        on_pan = at.y > pan.y && std::fabs(at.x - pan.x) < right_floor_->getContentSize().width;
    }
    // Keeps a reference while the weight has no parent, between leaving the old one and joining
    // the next.
    engine::RefPtr<BalancesWeightSprite> hold(weight);
    if (weight->getParent()) weight->removeFromParentAndCleanup(false);
    if (on_pan && !manager_->model().IsFulled())
        AddToFloor(weight);
    else
        AddToContainer(weight);
}

// Asks the model first and moves the sprite only when the model accepts, so picture and total
// cannot disagree. A refused weight goes to AddToContainer, which never calls back here.
void BalancesLayer::AddToFloor(BalancesWeightSprite* weight) {
    if (!weight) return;
    // A pan that has no room (or no picture) leaves the weight on its shadow.
    if (!right_floor_ || !manager_->model().AddToPan(static_cast<int>(weight->weight()))) {
        AddToContainer(weight);
        return;
    }
    // The weight comes without a parent after a drop, but still as a child of this layer when the
    // manager shows the answer.
    right_floor_->AddToFloor(weight);
    Update();
}

// Works for a weight that is new, on the pan or already on its shadow, since taking an absent
// value off the model's pan does nothing. The model is changed first, so that the closing Update
// tilts for the new total.
void BalancesLayer::AddToContainer(BalancesWeightSprite* weight) {
    if (!weight) return;
    manager_->model().RemoveFromPan(static_cast<int>(weight->weight()));
    if (right_floor_) right_floor_->RemoveFromFloor(weight);
    engine::RefPtr<BalancesWeightSprite> hold(weight);
    if (weight->getParent() != this) {
        if (weight->getParent()) weight->removeFromParentAndCleanup(false);
        addChild(weight);
    }
    // The shadow is a child of this layer too, so its position can be copied as it is. A weight
    // without a shadow keeps the position it had.
    if (auto* shadow = engine::as<engine::Node>(weight_container_dic_->objectForKey(static_cast<int>(weight->weight()))))
        weight->setPosition(shadow->getPosition());
    Update();
}

unsigned int BalancesLayer::TotalWeight() const {
    return static_cast<unsigned int>(manager_->model().TotalWeight());
}

void BalancesLayer::Update() {
    RotateBar(CalculateDegree());
}

// Measures the sprites and leaves the angle to the model. A missing base leaves its height 0, for
// which the model's formula gives a level beam.
float BalancesLayer::CalculateDegree() const {
    BalanceModel::Geometry geometry;
    if (balance_base_) {
        geometry.base_y = balance_base_->getPositionY();
        geometry.base_height = balance_base_->getContentSize().height;
    }
    if (balance_line_) geometry.line_width = balance_line_->getContentSize().width;
    return manager_->model().CalculateDegree(geometry);
}

void BalancesLayer::RotateBar(float degrees) {
    // A new tilt starts from wherever the last one has got to.
    if (balance_line_) {
        balance_line_->stopActionByTag(kTiltActionTag);
        balance_line_->runAction(Rotate(degrees));
    }
    // The pans turn with the beam as its children, so each gets the opposite angle: a beam at 10
    // degrees and a pan at -10 leave the pan upright. The same duration and easing keep them
    // upright during the swing.
    for (BalancesFloorSprite* floor : {left_floor_.get(), right_floor_.get()}) {
        if (!floor) continue;
        floor->stopActionByTag(kTiltActionTag);
        floor->runAction(Rotate(-degrees));
    }
}

// Makes a new action per call, as each one drives a single node. The angle is absolute, so an
// interrupted tilt still ends at the right place. The tag goes on the outermost action, the one
// that is run and that stopActionByTag has to find.
engine::ActionInterval* BalancesLayer::Rotate(float degrees) {
    engine::ActionInterval* action = engine::EaseIn::create(
        engine::EaseBounceOut::create(engine::RotateTo::create(kTiltSeconds, degrees)), kTiltEaseRate);
    action->setTag(kTiltActionTag);
    return action;
}
