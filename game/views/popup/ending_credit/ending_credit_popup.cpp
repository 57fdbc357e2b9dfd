/*
 * Builds the credits popup from a background, a close button in the top right corner and the
 * rolling credits, added in that order. The credits layer runs its own roll and touches, so this
 * code only adds it and closes the popup.
 */
#include "views/popup/ending_credit/ending_credit_popup.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "utils/sprite_button.h"
#include "views/popup/ending_credit/credit_scroll_layer.h"

namespace {

const char* const kSourcePath = "views/popup/ending_credit/ending_credit_popup";
constexpr int kClickSound = 1;

}  // namespace

EndingCreditPopup::EndingCreditPopup() = default;
EndingCreditPopup::~EndingCreditPopup() = default;

bool EndingCreditPopup::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    LoadView();
    set_controlled_by_back(true);
    return true;
}

void EndingCreditPopup::LoadView() {
    LoadBg();
    LoadCloseButton();
    LoadScrollView();
}

void EndingCreditPopup::LoadBg() {
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* bg = engine::Sprite::create(kBackgroundFile);
    // A missing background picture is skipped; the button and the credits are still built.
    if (!bg) return;
    bg->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(bg);
}

void EndingCreditPopup::LoadCloseButton() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const float scale = engine::Director::shared().getContentScaleFactor();
    auto* button = new SpriteButton;
    button->initByFileByFunctions(
        kCloseFile, kCloseFile, this, nullptr, nullptr, engine::objectHandler(&EndingCreditPopup::OnClose),
        SpriteButton::kTypeReturnsToNormal, SpriteButton::kAnimationShrink, kClickSound, true);
    // The button is placed by its centre: in a window 640 wide, a button of 80 with a margin of 20
    // at scale 2 stands at 640 - (40 + 10) = 590.
    const engine::Size size = button->getContentSize();
    button->setPosition(engine::Point(win.width - (size.width / 2 + kCloseMargin / scale),
                                      win.height - (size.height / 2 + kCloseMargin / scale)));
    addChild(button);
    button->release();
}

void EndingCreditPopup::LoadScrollView() {
    // Already autoreleased, so there is no release here as there is for the button. The layer
    // swallows no touches, so the close button still receives its own.
    if (CreditScrollLayer* credits = CreditScrollLayer::create()) addChild(credits);
}

void EndingCreditPopup::OnClose(engine::Ref*) {
    ClosePopup();
}
