/*
 * Builds a dialog with three stacked choices and sends the picked one to the caller's target. Init
 * stores the target and one member per choice before it creates the panel, the buttons and their
 * captions. Each choice's touch method passes its stored member to Choose, which holds the shared
 * steps of click, call and close; the close button skips the call.
 */
#include "views/popup/center_popup/center_pop_c_type.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "views/popup/center_popup/center_popup_layout.h"

namespace {

const char* const kSourcePath = "views/popup/center_popup/center_pop_c_type";

// The choices are evenly spaced, 140 apart from 380 down to 100, all centred on x 246. Moving one
// means moving the others to keep the gaps equal.
const engine::Point kFirstPosition(246, 380);
const engine::Point kSecondPosition(246, 240);
const engine::Point kThirdPosition(246, 100);
const engine::Point kClosePosition(460, 480);

}  // namespace

CenterPopCType::CenterPopCType() = default;
CenterPopCType::~CenterPopCType() = default;

void CenterPopCType::Init(engine::Ref* target, const char* first_text, const char* second_text,
                          const char* third_text, engine::ObjectHandler first, engine::ObjectHandler second,
                          engine::ObjectHandler third) {
    InitWithDelegate(delegate());
    // Not retained here: the target has to outlive the dialog or at least its last touch.
    target_ = target;
    first_ = first;
    second_ = second;
    third_ = third;
    // Sets panel_, which MakeButtons needs as the parent of its menu.
    MakeContents();
    MakeButtons(first_text, second_text, third_text);
}

void CenterPopCType::MakeContents() {
    panel_ = center_popup::AddPanel(this, kPanelImage);
}

void CenterPopCType::MakeButtons(const char* first_text, const char* second_text, const char* third_text) {
    engine::Menu* menu = center_popup::AddMenu(panel_);
    // AddCaption takes the colour by pointer, where null would leave the label's own colour.
    const engine::Color3B* black = &center_popup::kTextColor;
    const float size = center_popup::kChoiceCaptionSize;
    first_item_ = center_popup::AddButton(
        menu, kChoiceImage, this, engine::objectHandler(&CenterPopCType::OnFirBtnTouched), kFirstPosition);
    first_label_ = center_popup::AddCaption(first_item_, first_text, size, black);
    second_item_ = center_popup::AddButton(
        menu, kChoiceImage, this, engine::objectHandler(&CenterPopCType::OnSecBtnTouched), kSecondPosition);
    second_label_ = center_popup::AddCaption(second_item_, second_text, size, black);
    third_item_ = center_popup::AddButton(
        menu, kChoiceImage, this, engine::objectHandler(&CenterPopCType::OnThrBtnTouched), kThirdPosition);
    third_label_ = center_popup::AddCaption(third_item_, third_text, size, black);
    close_item_ =
        center_popup::AddButton(menu, center_popup::kCloseButtonImage, this,
                                engine::objectHandler(&CenterPopCType::OnCloseBtnTouched), kClosePosition);
}

void CenterPopCType::SetCloseButtonVisible(bool visible) {
    // The item is null until MakeButtons has run, and also if it could not be created.
    if (close_item_) close_item_->setVisible(visible);
}

// The shared path of the three choices. The caller passes its own __func__, so a failed check
// names the touched button's method instead of Choose. A null target and an empty member end in
// the same report, and in both cases the dialog still closes.
void CenterPopCType::Choose(engine::ObjectHandler handler, const char* function) {
    PlayButtonClickEffect();
    if (!target_ || !handler)
        ReportFailedCheck(kSourcePath, function, __LINE__);
    else
        engine::invoke<engine::Ref>(target_, handler, this);
    // Runs after the target's member, which may therefore still read the open dialog it was given.
    ClosePopup();
}

void CenterPopCType::OnFirBtnTouched(engine::Ref*) {
    Choose(first_, __func__);
}

void CenterPopCType::OnSecBtnTouched(engine::Ref*) {
    Choose(second_, __func__);
}

void CenterPopCType::OnThrBtnTouched(engine::Ref*) {
    Choose(third_, __func__);
}

void CenterPopCType::OnCloseBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    ClosePopup();
}
