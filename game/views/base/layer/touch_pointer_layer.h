#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

// The tap cursor of the place screen: while switched on, a tap that stays
// put plays a short nine-frame cursor where the finger went down, with the
// "searching" sound. It watches touches without taking them from anyone.
class TouchPointerLayer : public engine::Layer {
public:
    // Ahead of the menus (-128), behind the buttons (-254).
    static constexpr int kTouchPriority = -133;
    static constexpr int kFrameCount = 9;
    // Drift allowed along either axis before a touch stops being a tap.
    static constexpr float kTapSlop = 5;
    // Each frame is one delay unit of this many seconds.
    static constexpr float kSecondsPerDelayUnit = 0.3f;
    static constexpr float kDelayUnitsPerFrame = 0.1f;

    // Builds the animation frames ("cursor_0001.png" to "cursor_0009.png").
    TouchPointerLayer();
    ~TouchPointerLayer() override;

    // The layer's set-up and touch input; false when the set-up fails.
    bool Init();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    bool is_using() const { return using_; }
    void SetUsing(bool on) { using_ = on; }
    // Plays the cursor once at the point (the layer's own space).
    void AnimateTouchPointer(const engine::Point& point);
    // Takes a finished cursor away.
    void ClearTouchPointer(engine::Node* node);

    engine::Array* frames() const { return frames_.get(); }

private:
    void EndTouch();

    bool tracking_ = false;
    bool using_ = false;
    engine::Point touch_point_;
    engine::RefPtr<engine::Array> frames_;
};
