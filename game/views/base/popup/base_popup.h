#pragma once

#include "engine/scene/Layer.h"

class PopupDelegate;

// The base of every popup. A popup is opened on the popup stack of the
// running game scene (OpenPopup), which owns it until it closes; it hears
// the back key only while it is on stage. An unmanaged popup (see
// SetNoneUsingPopCtrllr) is added to and removed from a layer by its owner
// and never goes through a stack.
class BasePopup : public engine::Layer {
public:
    BasePopup();
    ~BasePopup() override;

    // The layer's set-up, then the delegate is kept; false only when the
    // layer's set-up fails.
    bool InitWithDelegate(PopupDelegate* delegate);

    void onEnter() override;
    void onExit() override;

    // The back key while the popup is on stage: closes it when it is
    // closable by back and, on a stack, the top one.
    void keyBackClicked() override;
    virtual void OnAndroidBackButton(engine::Ref* sender);
    // Keeps both flags, opens the popup on the running scene's stack and
    // plays the opening sound.
    virtual void OpenPopup(bool block, bool only);
    // Tells the delegate first, then takes the popup off its stack (or, when
    // unmanaged, out of its parent). Plays no sound.
    virtual void ClosePopup();
    virtual void PlayOnPopupSound();
    virtual void PlayButtonClickEffect();

    // The owner adds and removes this popup itself.
    void SetNoneUsingPopCtrllr() { unmanaged_ = true; }
    bool is_unmanaged() const { return unmanaged_; }

    PopupDelegate* delegate() const { return delegate_; }
    // Not retained.
    void set_delegate(PopupDelegate* delegate) { delegate_ = delegate; }
    bool is_block() const { return block_; }
    void set_block(bool block) { block_ = block; }
    bool is_only() const { return only_; }
    void set_only(bool only) { only_ = only; }
    bool controlled_by_back() const { return controlled_by_back_; }
    void set_controlled_by_back(bool closable) { controlled_by_back_ = closable; }
    // The opener's data kept with the popup; not owned.
    void* payload() const { return payload_; }
    void set_payload(void* payload) { payload_ = payload; }

private:
    PopupDelegate* delegate_ = nullptr;
    bool block_ = false;
    bool only_ = false;
    bool controlled_by_back_ = false;
    void* payload_ = nullptr;
    bool unmanaged_ = false;
};
