#include "views/base/layer/base_scene_key_handler.h"

#include "engine/platform/Platform.h"
#include "utils/assert_util.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/center_popup/exit_popup.h"

namespace {

const char* const kSourcePath = "views/base/layer/base_scene_key_handler";

}  // namespace

BaseSceneKeyHandler::BaseSceneKeyHandler() : exit_popup_(nullptr) {}

BaseSceneKeyHandler::~BaseSceneKeyHandler() {
    exit_popup_ = nullptr;
}

bool BaseSceneKeyHandler::init() {
    if (!engine::Layer::init()) PM_FAILED_CHECK(kSourcePath);
    return true;
}

void BaseSceneKeyHandler::keyBackClicked() {
    // A scene on its way out (replaced earlier in this frame) has no say.
    if (getParent() != PopupController::TargetScene()) return;
    // A popup deals with the key itself.
    if (PopupController::IsExistPopupOnScreen()) return;
    if (target_ && on_back_) {
        engine::invoke(target_, on_back_);
        return;
    }
    engine::log("base scene key back clicked");
    ShowExitPopup();
}

void BaseSceneKeyHandler::ShowExitPopup() {
    engine::log("show exit popup");
    BasePopup* popup = MakeExitPopup();
    set_exit_popup(popup);
    popup->OpenPopup(true, true);
    // Not shown (no game scene to take it): it goes with the reference.
    if (!popup->getParent()) set_exit_popup(nullptr);
    popup->release();
}

BasePopup* BaseSceneKeyHandler::MakeExitPopup() {
    auto* popup = new ExitPopup;
    popup->Init();
    // Told when it closes, so no pointer to a freed dialog is kept.
    popup->set_delegate(this);
    return popup;
}

void BaseSceneKeyHandler::PopupWillClosed(BasePopup* popup) {
    if (popup != exit_popup_) return;
    exit_popup_ = nullptr;
    popup->set_delegate(nullptr);
}
