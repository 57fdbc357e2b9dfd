/*
 * Draws one wire and its current as a parent sprite and a child. init picks the frame, adds the
 * current's sprite and leaves it dark. LoadElectricAction takes the wire's scale as it stands, so
 * Place has to run first, and TurnOn does nothing until that action exists.
 */
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_line.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/circuit_puzzle/entity/circuit_puzzle_line";

}  // namespace

CircuitPuzzleLine::CircuitPuzzleLine() = default;

CircuitPuzzleLine::~CircuitPuzzleLine() {
    start_ = end_ = nullptr;
}

bool CircuitPuzzleLine::init(const std::string& key, bool fix) {
    set_fix(fix);
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::shared().spriteFrameByName(key + (fix ? "_fix.png" : "_line.png"));
    if (!frame || !initWithSpriteFrame(frame)) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Sprite::init();
    }
    setAnchorPoint(engine::Point(fix ? kFixedAnchorX : 0.0f, 0.5f));
    LoadElectricity(key);
    TurnOff();
    return true;
}

void CircuitPuzzleLine::LoadElectricity(const std::string& key) {
    engine::Sprite* current = engine::Sprite::createWithSpriteFrameName(key + "_elec.png");
    // electricity_ then stays null, and the wire works on without a current: the methods that
    // drive it return early.
    if (!current) return;
    const engine::Size size = getContentSize();
    current->setPosition(engine::Point(size.width / 2, size.height / 2));
    engine::BlendFunc additive;
    additive.src = engine::blend::kOne;
    additive.dst = engine::blend::kOneMinusSrcAlpha;
    current->setBlendFunc(additive);
    addChild(current);
    set_electricity(current);
}

void CircuitPuzzleLine::Place(const engine::Point& position, float rotation, float length) {
    setPosition(position);
    setRotation(rotation);
    const float width = getContentSize().width;
    // A 40 wide frame placed at length 100 gets scale 2.5. The width test keeps the empty sprite
    // of a failed init from dividing by zero.
    if (!fix_ && width > 0) setScaleX(length / width);
}

void CircuitPuzzleLine::LoadElectricAction() {
    if (electric_action_ || !electricity_) return;
    const float current_width = electricity_->getContentSize().width;
    if (!(current_width > 0)) return;
    const float x = getScaleX() * getContentSize().width / current_width;
    const float flip = static_cast<float>(kElectricFlipFrames * engine::Director::shared().getAnimationInterval());
    // x is held while y swings to -1 and back to 1, which mirrors the current across the wire. At
    // 60 frames a second each swing lasts 4/60 s.
    auto* flicker = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(flip, x, -1.0f), engine::ScaleTo::create(flip, x, 1.0f)));
    electricity_->setScaleX(x);
    set_electric_action(flicker);
}

void CircuitPuzzleLine::TurnOn() {
    if (!electricity_ || !electric_action_) return;
    electricity_->setVisible(true);
    // TurnOn may come while the flicker runs; stopping first keeps it from running twice.
    // electric_action_ holds the action, so it outlives the stop.
    electricity_->stopAllActions();
    electricity_->runAction(electric_action_.get());
}

void CircuitPuzzleLine::TurnOff() {
    if (!electricity_) return;
    electricity_->setVisible(false);
    electricity_->stopAllActions();
}
