/*
 * Shows a picture in a panel with one captioned button below it and a close button. Init keeps the
 * target, its member and the picture's name, then builds the picture first and the buttons after
 * it. A touch on the captioned button reaches the target through OnBtnTouched; the close button
 * leaves the target alone.
 */
#include "views/popup/center_popup/center_pop_d_type.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "views/popup/center_popup/center_popup_layout.h"

namespace {

const char* const kSourcePath = "views/popup/center_popup/center_pop_d_type";

const engine::Point kPicturePosition(245, 320);
const engine::Point kButtonPosition(246, 100);
const engine::Point kClosePosition(460, 480);

}  // namespace

CenterPopDType::CenterPopDType() = default;
CenterPopDType::~CenterPopDType() = default;

void CenterPopDType::Init(engine::Ref* target, const char* picture, const char* button_text,
                          engine::ObjectHandler callback) {
    InitWithDelegate(delegate());
    target_ = target;
    callback_ = callback;
    // A null picture becomes an empty name, since building a std::string from null is undefined.
    picture_name_ = picture ? picture : "";
    MakeContents();
    MakeButtons(button_text);
}

void CenterPopDType::MakeContents() {
    panel_ = center_popup::AddPanel(this, kPanelImage);
    // An empty name skips the load, and a load that gives nothing falls through to a blank sprite.
    // Either way picture_ is set before it is positioned and added below.
    picture_ = picture_name_.empty() ? nullptr : engine::Sprite::create(picture_name_);
    if (!picture_) picture_ = engine::Sprite::create();
    picture_->setPosition(kPicturePosition);
    panel_->addChild(picture_);
}

void CenterPopDType::MakeButtons(const char* button_text) {
    // Needs panel_, so MakeContents must have run.
    engine::Menu* menu = center_popup::AddMenu(panel_);
    item_ = center_popup::AddButton(menu, kButtonImage, this,
                                    engine::objectHandler(&CenterPopDType::OnBtnTouched), kButtonPosition);
    label_ = center_popup::AddCaption(item_, button_text, center_popup::kChoiceCaptionSize,
                                      &center_popup::kTextColor);
    close_item_ =
        center_popup::AddButton(menu, center_popup::kCloseButtonImage, this,
                                engine::objectHandler(&CenterPopDType::OnCloseBtnTouched), kClosePosition);
}

void CenterPopDType::SetCloseButtonVisible(bool visible) {
    if (close_item_) close_item_->setVisible(visible);
}

// The target is checked before the member, and either one missing leads to a report without a
// call. The dialog itself is the argument, so the target can read its picture name.
void CenterPopDType::OnBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    if (!target_)
        PM_FAILED_CHECK(kSourcePath);
    else if (!callback_)
        PM_FAILED_CHECK(kSourcePath);
    else
        engine::invoke<engine::Ref>(target_, callback_, this);
    ClosePopup();
}

void CenterPopDType::OnCloseBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    ClosePopup();
}
