/*
 * Builds a centred message dialog with a no, a yes and a close button, and passes a yes or no to
 * the target. Init keeps both callbacks, creates the panel with its message, then hangs the three
 * buttons on a menu of that panel, which must exist by then. Yes and no follow the same path of
 * click sound, callback and close; the close button leaves the callback out, so the target hears
 * nothing of it.
 */
#include "views/popup/center_popup/center_pop_a_type.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "views/popup/center_popup/center_popup_layout.h"

namespace {

const engine::Point kNoButtonPosition(130, 60);
const engine::Point kYesButtonPosition(360, 60);
const engine::Point kClosePosition(460, 350);
// The text panel hangs from a tenth of the panel's height below its top.
constexpr float kTextPanelTopMargin = 10;

}  // namespace

CenterPopAType::CenterPopAType() = default;
CenterPopAType::~CenterPopAType() = default;

void CenterPopAType::Init(engine::Ref* target, const char* message, engine::ObjectHandler yes,
                          engine::ObjectHandler no) {
    InitWithDelegate(delegate());
    // The dialog takes no reference, so the caller must keep the target alive while the buttons
    // can be tapped.
    target_ = target;
    yes_ = yes;
    no_ = no;
    // A null message becomes empty text, as a std::string cannot take a null pointer.
    message_ = message ? message : "";
    win_size_ = engine::Director::shared().getWinSize();
    MakeContents();
    MakeButtons();
}

void CenterPopAType::MakeContents() {
    panel_ = center_popup::AddPanel(this, kPanelImage);
    const engine::Size panel = panel_->getContentSize();

    text_panel_ = engine::Sprite::create(kTextPanelImage);
    if (!text_panel_) text_panel_ = engine::Sprite::create();
    text_panel_->setAnchorPoint(engine::Point(0.5f, 1));
    // The anchor is the top middle, so this sets the upper edge: on a 400 high panel at 400 - 400
    // / 10 = 360.
    text_panel_->setPosition(
        engine::Point(panel.width / 2, panel.height - panel.height / kTextPanelTopMargin));
    panel_->addChild(text_panel_);

    // Wraps at the text panel's width, centred both ways in it.
    message_label_ = engine::LabelTTF::create(message_, center_popup::kFont, center_popup::kMessageFontSize,
                                              text_panel_->getContentSize(), engine::TextHAlignment::Center,
                                              engine::TextVAlignment::Center);
    message_label_->setColor(center_popup::kTextColor);
    // The label's box has the text panel's own size, so putting lower-left corner on lower-left
    // corner makes it cover the panel; the alignment inside the box does the centring.
    message_label_->setAnchorPoint(engine::Point(0, 0));
    message_label_->setPosition(engine::Point(0, 0));
    text_panel_->addChild(message_label_);
}

void CenterPopAType::MakeButtons() {
    engine::Menu* menu = center_popup::AddMenu(panel_);
    no_item_ = center_popup::AddButton(
        menu, kButtonImage, this, engine::objectHandler(&CenterPopAType::OnNoBtnTouched), kNoButtonPosition);
    no_label_ = center_popup::AddCaption(no_item_, kNoCaption, kCaptionSize, nullptr);
    yes_item_ =
        center_popup::AddButton(menu, kButtonImage, this,
                                engine::objectHandler(&CenterPopAType::OnYesBtnTouched), kYesButtonPosition);
    yes_label_ = center_popup::AddCaption(yes_item_, kYesCaption, kCaptionSize, nullptr);
    close_item_ =
        center_popup::AddButton(menu, center_popup::kCloseButtonImage, this,
                                engine::objectHandler(&CenterPopAType::OnCloseBtnTouched), kClosePosition);
}

void CenterPopAType::MakeButtonLabels(const char* no_caption, const char* yes_caption) {
    // The no caption comes first, in the order of the buttons from the left. Null clears a
    // caption, and before Init there is no label to change.
    if (no_label_) no_label_->setString(no_caption ? no_caption : "");
    if (yes_label_) yes_label_->setString(yes_caption ? yes_caption : "");
}

void CenterPopAType::OnYesBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    // The dialog itself is the argument, so the call comes before ClosePopup, while the dialog is
    // still open.
    engine::invoke<engine::Ref>(target_, yes_, this);
    ClosePopup();
}

void CenterPopAType::OnNoBtnTouched(engine::Ref*) {
    PlayButtonClickEffect();
    engine::invoke<engine::Ref>(target_, no_, this);
    ClosePopup();
}

void CenterPopAType::OnCloseBtnTouched(engine::Ref*) {
    // Neither callback is called here: closing is not reported as a no.
    PlayButtonClickEffect();
    ClosePopup();
}
