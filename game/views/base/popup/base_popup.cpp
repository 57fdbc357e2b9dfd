#include "views/base/popup/base_popup.h"

#include "engine/platform/Platform.h"
#include "utils/pm_audio_engine.h"
#include "views/base/popup/popup_controller.h"
#include "views/base/popup/popup_delegate.h"

BasePopup::BasePopup() = default;
BasePopup::~BasePopup() = default;

bool BasePopup::InitWithDelegate(PopupDelegate* delegate) {
    if (!engine::Layer::init()) return false;
    delegate_ = delegate;
    return true;
}

void BasePopup::onEnter() {
    engine::Layer::onEnter();
    setKeypadEnabled(true);
}

void BasePopup::onExit() {
    setKeypadEnabled(false);
    engine::Layer::onExit();
}

void BasePopup::keyBackClicked() {
    // Every popup on stage hears the one press; only the open one, the top
    // of its stack, answers it, so that a press closes one popup at a time.
    if (controlled_by_back_ && (unmanaged_ || PopupController::IsTopPopup(this)))
        OnAndroidBackButton(nullptr);
}

void BasePopup::OnAndroidBackButton(engine::Ref*) {
    engine::log("on back button");
    if (!controlled_by_back_) {
        engine::log("not controlled popup");
        return;
    }
    engine::log("close popup by back button");
    if (unmanaged_) {
        removeFromParentAndCleanup(true);
        return;
    }
    ClosePopup();
}

void BasePopup::OpenPopup(bool block, bool only) {
    block_ = block;
    only_ = only;
    PopupController::OpenPopupOnScene(this, block, only);
    PlayOnPopupSound();
}

void BasePopup::ClosePopup() {
    // Closing usually runs inside one of this popup's own callbacks (a
    // button, a menu item, the back key): whoever owned it lets go here, so
    // it stays alive until the frame's drain, after the callback returned.
    retain();
    autorelease();
    if (delegate_) delegate_->PopupWillClosed(this);
    if (unmanaged_) {
        removeAllChildrenWithCleanup(true);
        removeFromParentAndCleanup(true);
        return;
    }
    PopupController::ClosePopupOnScene(this);
}

void BasePopup::PlayOnPopupSound() {
    PMAudioEngine::SharedObject()->PlayPopupOpen();
}

void BasePopup::PlayButtonClickEffect() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
}
