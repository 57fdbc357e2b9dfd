#pragma once

#include "engine/actions/Action.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

namespace game_pad {
enum tagButton {
    kLeft = 0,
    kRight = 1,
    kUp = 2,
    kDown = 3,
};
}  // namespace game_pad

// One button of the direction pad: a sprite that takes touches (priority
// -1, swallowing what it claims) while enabled. A press is held while the
// finger stays on the button; it is reported once by is_triggered() on the
// first poll while it is held.
class GamePadButton : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -1;
    // A touch that begins this far outside the picture still presses it.
    static constexpr float kTouchMargin = 40;

    GamePadButton();
    ~GamePadButton() override;

    // The picture; a missing one is the failed check (the button stays an
    // empty sprite). True.
    bool initWithFile(const std::string& file) override;

    virtual bool enable() const { return enable_; }
    virtual void set_enable(bool enable) { enable_ = enable; }
    // Held now.
    virtual bool is_on() const { return on_; }
    virtual game_pad::tagButton button_tag() const { return button_tag_; }
    virtual void set_button_tag(game_pad::tagButton tag) { button_tag_ = tag; }
    // Optional decorations (retained); the pads of this game have none.
    virtual engine::Sprite* effect() const { return effect_.get(); }
    virtual void set_effect(engine::Sprite* effect) { effect_ = effect; }
    virtual engine::FiniteTimeAction* action() const { return action_.get(); }
    virtual void set_action(engine::FiniteTimeAction* action) { action_ = action; }

    // A press began since the last poll and is still held; clears the press.
    bool is_triggered();

    void onEnter() override;
    void onExit() override;
    // Grey while held.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    bool triggered_ = false;
    bool enable_ = false;
    bool on_ = false;
    game_pad::tagButton button_tag_ = game_pad::kLeft;
    engine::RefPtr<engine::Sprite> effect_;
    engine::RefPtr<engine::FiniteTimeAction> action_;
};
