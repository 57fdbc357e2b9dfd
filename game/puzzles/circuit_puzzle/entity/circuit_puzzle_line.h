#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class CircuitPuzzleTouchPoint;

// One wire of the circuit board: the frame "<key>_line.png" (anchor at its
// left end, stretched to its length) for a drawn wire, "<key>_fix.png"
// (anchor at 13 % of its width, drawn to the grid spacing, never stretched)
// for a fixed one; its current "<key>_elec.png", a child at its centre,
// flickers while the circuit is closed. The model keeps the wire's ends
// and state; the sprite shows them.
class CircuitPuzzleLine : public engine::Sprite {
public:
    static constexpr float kFixedAnchorX = 0.13f;
    // The current flips every 4 display frames.
    static constexpr int kElectricFlipFrames = 4;

    CircuitPuzzleLine();
    ~CircuitPuzzleLine() override;

    // A missing frame is the failed check and leaves an empty sprite. True.
    bool init(const std::string& key, bool fix);
    using engine::Sprite::init;

    virtual bool fix() const { return fix_; }
    virtual void set_fix(bool fix) { fix_ = fix; }
    virtual bool drawn() const { return drawn_; }
    virtual void set_drawn(bool drawn) { drawn_ = drawn; }
    virtual CircuitPuzzleTouchPoint* start_touch_point() const { return start_; }
    virtual void set_start_touch_point(CircuitPuzzleTouchPoint* point) { start_ = point; }
    virtual CircuitPuzzleTouchPoint* end_touch_point() const { return end_; }
    virtual void set_end_touch_point(CircuitPuzzleTouchPoint* point) { end_ = point; }
    virtual engine::Sprite* electricity() const { return electricity_.get(); }
    virtual void set_electricity(engine::Sprite* sprite) { electricity_ = sprite; }
    virtual engine::Action* electric_action() const { return electric_action_.get(); }
    virtual void set_electric_action(engine::Action* action) { electric_action_ = action; }

    // At the position, turned (degrees, clockwise) and, unless fixed,
    // stretched to the length.
    void Place(const engine::Point& position, float rotation, float length);
    // The current's flicker, made once, for the wire's scale at that time.
    void LoadElectricAction();
    void TurnOn();
    void TurnOff();
    bool is_on() const { return electricity_ && electricity_->isVisible(); }

private:
    void LoadElectricity(const std::string& key);

    bool fix_ = false;
    bool drawn_ = false;
    CircuitPuzzleTouchPoint* start_ = nullptr;  // siblings in the touch node
    CircuitPuzzleTouchPoint* end_ = nullptr;
    engine::RefPtr<engine::Sprite> electricity_;
    engine::RefPtr<engine::Action> electric_action_;
};
