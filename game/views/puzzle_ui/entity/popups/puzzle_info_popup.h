#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Menu;
class Sprite;
class Touch;
}  // namespace engine

class PuzzleRootLayer;
class ScrollView;

// The puzzle's description: a panel that rolls down from under the top bar
// with the localized "pdesc" text in a scrolling box, and blocks the board
// and the bottom bar until the player closes it (the title button, or a tap
// below the panel or on its lowest 50 points). The frame makes a new one
// each time it opens.
class PuzzleInfoPopup : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -254;
    static constexpr int kBlockZOrder = 0;
    static constexpr int kBackgroundZOrder = 1;
    static constexpr int kScrollZOrder = 2;
    static constexpr const char* kBackgroundImage = "game_ui_info_background.png";
    static constexpr float kRollSeconds = 0.6f;
    static constexpr float kRollDownEaseRate = 5;
    // A touch that begins less than this above the panel's bottom edge
    // closes it.
    static constexpr float kCloseBand = 50;

    PuzzleInfoPopup();
    ~PuzzleInfoPopup() override;

    // Builds the panel hanging below point (the bottom centre of the frame's
    // title button) and starts the roll down. True.
    bool Init(PuzzleRootLayer* frame, const engine::Point& point, const char* system_key);
    // Rolls the panel up, removes it and tells the frame. Once: a second
    // call while it rolls up does nothing.
    void DestroyView();
    bool is_rolling_up() const { return rolling_up_; }

    void RollDownView();
    void RollUpView();
    void Move(const engine::Point& point);
    void OnRollDowned();
    void RemoveThisView();
    void MakeBlock();
    void MakeView(const char* system_key);

    // The background's bottom-left corner in the frame (also read by the
    // tutorial overlay).
    engine::Point default_position() const { return default_position_; }
    engine::LabelTTF* desc_label() const { return desc_label_.get(); }
    ScrollView* scroll_view() const { return scroll_view_.get(); }
    engine::Sprite* background() const { return background_.get(); }

    void onEnter() override;
    void onExit() override;
    // Never claims the touch: the block and the controls still get it.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    PuzzleRootLayer* frame_ = nullptr;  // not retained: the frame owns this panel
    engine::Point default_position_;
    engine::Size panel_size_;
    engine::RefPtr<engine::LabelTTF> desc_label_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<ScrollView> scroll_view_;
    bool rolling_up_ = false;
};
