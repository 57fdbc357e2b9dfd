#pragma once

#include "engine/actions/Action.h"
#include "utils/sprite_button.h"

namespace engine {
class Action;
}

// The prologue's close button: it fades in after the picture has stood a
// while and takes a touch only once it is fully shown.
class ProloguePopupButton : public SpriteButton {
public:
    static constexpr const char* kImage = "prologue_btn.png";
    // Display frames of its fades.
    static constexpr float kFadeFrames = 10;
    static constexpr std::uint8_t kShown = 255;

    ProloguePopupButton();
    ~ProloguePopupButton() override;

    // The button and its two fades; false when a fade cannot be made.
    bool init() override;
    void LoadAction();

    void onEnter() override;
    // The fade in; the fade out.
    void Run();
    void RunExitAction();
    // Transparent.
    void ArrangeView();
    // A touch that ends on the fully shown button asks the prologue to
    // close ("prologue_popup_close") and fades the button out.
    void OnTouch(engine::Ref* sender);

    // Retained.
    virtual engine::Action* enter_action() const { return enter_action_.get(); }
    virtual void set_enter_action(engine::Action* action) { enter_action_ = action; }
    virtual engine::Action* exit_action() const { return exit_action_.get(); }
    virtual void set_exit_action(engine::Action* action) { exit_action_ = action; }

private:
    engine::RefPtr<engine::Action> enter_action_;
    engine::RefPtr<engine::Action> exit_action_;
};
