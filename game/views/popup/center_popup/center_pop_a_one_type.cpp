/*
 * Builds a centred message dialog with one choice button and a close button, and reports the
 * choice to a target. Init stores the target and callback, then MakeContents creates the panel and
 * message and MakeButtons adds the menu to that same panel, so their order is fixed. The choice
 * button calls the target before closing; the close button skips the callback. The caption and the
 * close button's visibility can be changed once Init has made them.
 */
#include "views/popup/center_popup/center_pop_a_one_type.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "views/popup/center_popup/center_popup_layout.h"

namespace {

const engine::Point kClosePosition(460, 350);
// A divisor, not a distance: on a 400 high panel the text panel's top edge is 40 below the panel's
// own.
constexpr float kTextPanelTopMargin = 10;
// The button hangs from this fraction of the panel's height.
constexpr float kButtonTopDivisor = 2.8f;

}  // namespace

CenterPopAOneType::CenterPopAOneType() = default;
CenterPopAOneType::~CenterPopAOneType() = default;

void CenterPopAOneType::Init(engine::Ref* target, const char* message, engine::ObjectHandler callback) {
    InitWithDelegate(delegate());
    // Kept as a plain pointer without a reference, so the target has to stay alive as long as the
    // button can be tapped.
    target_ = target;
    callback_ = callback;
    message_ = message ? message : "";
    win_size_ = engine::Director::shared().getWinSize();
    MakeContents();
    MakeButtons();
}

void CenterPopAOneType::MakeContents() {
    panel_ = center_popup::AddPanel(this, kPanelImage);
    const engine::Size panel = panel_->getContentSize();

    text_panel_ = engine::Sprite::create(kTextPanelImage);
    // An empty sprite keeps the placement and the label below from using a null pointer.
    if (!text_panel_) text_panel_ = engine::Sprite::create();
    text_panel_->setAnchorPoint(engine::Point(0.5f, 1));
    text_panel_->setPosition(
        engine::Point(panel.width / 2, panel.height - panel.height / kTextPanelTopMargin));
    panel_->addChild(text_panel_);

    // Centred on the text panel and wrapped at its width. (A one-line label
    // merely given the panel's size would draw its text from the panel's
    // lower-left corner, over the panel's edge.)
    const engine::Size text_panel = text_panel_->getContentSize();
    message_label_ = engine::LabelTTF::create(message_, center_popup::kFont, center_popup::kMessageFontSize,
                                              text_panel_->boundingBox().size, engine::TextHAlignment::Center,
                                              engine::TextVAlignment::Center);
    message_label_->setColor(center_popup::kTextColor);
    message_label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    message_label_->setPosition(engine::Point(text_panel.width / 2, text_panel.height / 2));
    text_panel_->addChild(message_label_);
}

void CenterPopAOneType::MakeButtons() {
    const engine::Size panel = panel_->getContentSize();
    engine::Menu* menu = center_popup::AddMenu(panel_);
    // With the anchor at the top middle, a 420 high panel puts the button's upper edge at 420 /
    // 2.8 = 150.
    yes_item_ = center_popup::AddButton(
        menu, kButtonImage, this, engine::objectHandler(&CenterPopAOneType::OnYesBtnTouched),
        engine::Point(panel.width / 2, panel.height / kButtonTopDivisor), engine::Point(0.5f, 1));
    label_ = center_popup::AddCaption(yes_item_, kCaption, center_popup::kChoiceCaptionSize, nullptr);
    close_item_ =
        center_popup::AddButton(menu, center_popup::kCloseButtonImage, this,
                                engine::objectHandler(&CenterPopAOneType::OnCloseBtnTouched), kClosePosition);
}

void CenterPopAOneType::MakeButtonLabels(const char* caption) {
    // Before Init there is no label and the call does nothing; a null caption clears the text.
    if (label_) label_->setString(caption ? caption : "");
}

void CenterPopAOneType::SetCloseButtonVisible(bool visible) {
    if (close_item_) close_item_->setVisible(visible);
}

void CenterPopAOneType::OnYesBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    // The callback runs before ClosePopup so that the target receives a dialog that is still open.
    engine::invoke<engine::Ref>(target_, callback_, this);
    ClosePopup();
}

void CenterPopAOneType::OnCloseBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    ClosePopup();
}
