#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

// The credits: one tall picture in the engine's scroll view, inside a band
// 80 % as tall as the window, rolling up one design pixel per display frame
// until its end is in view. The first touch anywhere stops the roll for
// good; the picture is then dragged by hand.
class CreditScrollLayer : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kPictureFile = "credit.png";
    // Ahead of every button, never taking a touch away from them.
    static constexpr int kTouchPriority = -500;
    static constexpr float kBandRatio = 0.8f;
    static constexpr float kRollPerFrame = 1;

    // Autoreleased; null when its set-up fails.
    static CreditScrollLayer* create();

    CreditScrollLayer();
    ~CreditScrollLayer() override;

    // The layer, the picture and the scroll view; the roll scheduled.
    bool init() override;
    // Shows the picture from its top (the first time).
    void onEnter() override;
    // One roll step: up by one pixel a frame whatever the frame's time;
    // unscheduled for good at the picture's end.
    void Roll(float dt);

    // Claims every touch, swallowing none: the first stops the roll.
    bool onTouchBegan(engine::Touch* touch) override;

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    engine::ScrollView* scroll_view() const { return scroll_view_; }
    bool is_rolling() const { return rolling_; }

private:
    void StopRoll();

    engine::ScrollView* scroll_view_ = nullptr;  // a child
    bool rolling_ = false;
    bool shown_ = false;
};
