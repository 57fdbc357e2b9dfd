#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Layer.h"
#include "views/base/popup/popup_delegate.h"

class BasePopup;

// The back key of a scene that switched its keypad on: with no popup on
// the scene's stack it runs the scene's back action, or, without one, opens
// the quit confirmation. The engine serves the keypad layers in the order
// they switched the keypad on, so a popup opened later hears the same press
// after this handler and closes itself.
class BaseSceneKeyHandler : public engine::Layer, public PopupDelegate {
public:
    BaseSceneKeyHandler();
    ~BaseSceneKeyHandler() override;

    // The layer's set-up; a failure is reported and ignored.
    bool init() override;

    void keyBackClicked() override;

    virtual engine::Ref* target() const { return target_; }
    // Not retained.
    virtual void set_target(engine::Ref* target) { target_ = target; }
    virtual engine::VoidHandler on_back() const { return on_back_; }
    virtual void set_on_back(engine::VoidHandler on_back) { on_back_ = on_back; }
    // The quit confirmation while it is open; not retained (the scene's
    // stack owns it), cleared when it closes.
    virtual BasePopup* exit_popup() const { return exit_popup_; }
    virtual void set_exit_popup(BasePopup* popup) { exit_popup_ = popup; }

    void ShowExitPopup();
    // A new initialised quit confirmation, with one reference the caller
    // owns.
    BasePopup* MakeExitPopup();

    // The quit confirmation is closing: forget it.
    void PopupWillClosed(BasePopup* popup) override;

private:
    engine::Ref* target_ = nullptr;
    engine::VoidHandler on_back_ = nullptr;
    BasePopup* exit_popup_ = nullptr;
};
