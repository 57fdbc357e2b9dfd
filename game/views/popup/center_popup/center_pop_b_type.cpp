/*
 * Builds a dialog with two stacked choices and routes each touch to a member of the caller's
 * target. Init stores the target and the two members, then lays out the panel and, on it, a menu
 * with the choices and a close button. The menu items call this dialog's own touch methods, which
 * forward to the target and then close the dialog.
 */
#include "views/popup/center_popup/center_pop_b_type.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "views/popup/center_popup/center_popup_layout.h"

namespace {

const char* const kSourcePath = "views/popup/center_popup/center_pop_b_type";

// Centres in panel space, y growing upwards: the first choice sits 140 above the second (240
// against 100), and the close button is higher still at 350.
const engine::Point kFirstPosition(246, 240);
const engine::Point kSecondPosition(246, 100);
const engine::Point kClosePosition(460, 350);

}  // namespace

CenterPopBType::CenterPopBType() = default;
CenterPopBType::~CenterPopBType() = default;

void CenterPopBType::Init(engine::Ref* target, const char* first_text, const char* second_text,
                          engine::ObjectHandler first, engine::ObjectHandler second) {
    InitWithDelegate(delegate());
    // Kept as a plain pointer, so the target must still be alive when a choice is touched.
    target_ = target;
    first_ = first;
    second_ = second;
    // The panel has to exist before the buttons, because MakeButtons hangs the menu on it.
    MakeContents();
    MakeButtons(first_text, second_text);
}

void CenterPopBType::MakeContents() {
    panel_ = center_popup::AddPanel(this, kPanelImage);
}

void CenterPopBType::MakeButtons(const char* first_text, const char* second_text) {
    engine::Menu* menu = center_popup::AddMenu(panel_);
    // AddButton gives null when the item can't be made; AddCaption accepts that and gives null
    // too, so item and label are missing together.
    first_item_ = center_popup::AddButton(
        menu, kChoiceImage, this, engine::objectHandler(&CenterPopBType::OnFirBtnTouched), kFirstPosition);
    first_label_ = center_popup::AddCaption(first_item_, first_text, center_popup::kChoiceCaptionSize,
                                            &center_popup::kTextColor);
    second_item_ = center_popup::AddButton(
        menu, kChoiceImage, this, engine::objectHandler(&CenterPopBType::OnSecBtnTouched), kSecondPosition);
    second_label_ = center_popup::AddCaption(second_item_, second_text, center_popup::kChoiceCaptionSize,
                                             &center_popup::kTextColor);
    close_item_ =
        center_popup::AddButton(menu, center_popup::kCloseButtonImage, this,
                                engine::objectHandler(&CenterPopBType::OnCloseBtnTouched), kClosePosition);
}

// Does nothing before Init, while there is no close button yet.
void CenterPopBType::SetCloseButtonVisible(bool visible) {
    if (close_item_) close_item_->setVisible(visible);
}

void CenterPopBType::OnFirBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    if (!target_)
        PM_FAILED_CHECK(kSourcePath);
    else if (!first_)
        PM_FAILED_CHECK(kSourcePath);
    else
        engine::invoke<engine::Ref>(target_, first_, this);
    // Closing comes last, so the target's member receives a dialog that is still open.
    ClosePopup();
}

void CenterPopBType::OnSecBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    if (!target_)
        PM_FAILED_CHECK(kSourcePath);
    else if (!second_)
        PM_FAILED_CHECK(kSourcePath);
    else
        engine::invoke<engine::Ref>(target_, second_, this);
    ClosePopup();
}

void CenterPopBType::OnCloseBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    ClosePopup();
}
