/*
 * Builds the settings panel with its header, close button, three switch rows and credits button,
 * and ties the switches to the flags of PMAudioEngine. Each switch starts from its stored flag;
 * when the user changes it, the switch calls back into OnOffControlChangedOption, which writes the
 * same flag. PutBaseUI has to come first among the building steps, since the others place their
 * parts on panel_ or measure it.
 */
#include "views/popup/setting_popup/popup_setting_layer.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/pm_audio_engine.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/ending_credit/ending_credit_popup.h"
#include "views/popup/setting_popup/entity/on_off_control.h"
#include "views/popup/setting_popup/setting_panel.h"

namespace {

const engine::Point kHeaderAt(44, -44);  // x from the left, y from the top
constexpr float kCreditButtonY = 204;
constexpr float kLabelX = 38;
const engine::Size kLabelSize(140, 98);
constexpr float kLabelFontSize = 28;
const engine::Color3B kLabelColour(0, 0, 0);

}  // namespace

PopupSettingLayer::PopupSettingLayer() = default;
PopupSettingLayer::~PopupSettingLayer() = default;

bool PopupSettingLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    PutBaseUI();
    PutCloseButton();
    PutBGSoundControl();
    PutEffectSoundControl();
    PutVibrateControl();
    PutCredit();
    set_controlled_by_back(true);
    return true;
}

void PopupSettingLayer::PutBaseUI() {
    panel_ = setting_panel::AddPanel(this, kPanelZOrder, kBlockZOrder);
    // The header's y offset is negative and added to the panel's height: on a panel 600 high, -44
    // gives 556.
    setting_panel::AddHeader(panel_, kHeaderFile,
                             engine::Point(kHeaderAt.x, panel_->getContentSize().height + kHeaderAt.y),
                             kHeaderZOrder);
}

void PopupSettingLayer::PutCloseButton() {
    close_item_ = setting_panel::AddCloseButton(
        panel_, this, engine::objectHandler(&PopupSettingLayer::OnCloseButtonClicked), kCloseZOrder);
}

// Makes the parts of one row without adding them to the panel. The returned Option holds them
// until PutControl does so, and its separator stays empty when none is asked for.
PopupSettingLayer::Option PopupSettingLayer::MakeOption(int index, const char* text,
                                                        const engine::Size& panel_size, bool with_separator) {
    Option row;
    // Rows are measured down from the panel's top while y grows upwards, so index 2 lies two row
    // steps below index 0.
    const float top = panel_size.height - setting_panel::kFirstRowDrop -
                      static_cast<float>(index) * setting_panel::kRowStep;
    row.label = engine::LabelTTF::create(text ? text : "", setting_panel::kFont, kLabelFontSize, kLabelSize,
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    row.label->setColor(kLabelColour);
    // The label hangs from its top left corner and the switch is anchored at its left middle.
    // Placing the switch half a label lower, at top - 49, puts both on one centre line, and it
    // starts at x = 38 + 140 = 178, where the label's box ends.
    row.label->setAnchorPoint(engine::Point(0, 1));
    row.label->setPosition(engine::Point(kLabelX, top));

    auto* control = new OnOffControl;
    control->InitOnOffControl();
    control->set_delegate(this);
    control->setAnchorPoint(engine::Point(0, 0.5f));
    control->setPosition(engine::Point(kLabelX + kLabelSize.width, top - kLabelSize.height / 2));
    row.control = control;
    // The row holds its own reference by now; releasing before that assignment would destroy the
    // switch.
    control->release();

    if (with_separator) row.separator = setting_panel::MakeSeparator(panel_, top);
    return row;
}

OnOffControl* PopupSettingLayer::PutControl(int index, const char* text, int label_z_order,
                                            int control_z_order, bool on) {
    Option row = MakeOption(index, center_popup::LocalizedText(text), panel_->getContentSize(), true);
    // The stored flag is shown, not set again: a switch built off must
    // neither click nor write its flag back while the popup is built.
    row.control->SetOption(on);
    // The z-order doubles as the tag, so each child of the panel needs a value of its own if it is
    // to be found by tag.
    panel_->addChild(row.label.get(), label_z_order, label_z_order);
    panel_->addChild(row.control.get(), control_z_order, control_z_order);
    if (row.separator) panel_->addChild(row.separator.get(), kSeparatorZOrder, kSeparatorZOrder);
    // A plain pointer: the row's references end with this method, and from then on the panel keeps
    // the switch alive as its child.
    return row.control.get();
}

void PopupSettingLayer::PutBGSoundControl() {
    bgm_control_ =
        PutControl(0, "bg", kBgmLabelZOrder, kBgmControlZOrder, PMAudioEngine::SharedObject()->bgm_on());
}

void PopupSettingLayer::PutEffectSoundControl() {
    effect_control_ = PutControl(1, "sound", kEffectLabelZOrder, kEffectControlZOrder,
                                 PMAudioEngine::SharedObject()->effect_on());
}

void PopupSettingLayer::PutVibrateControl() {
    vibrate_control_ = PutControl(2, "vibration", kVibrateLabelZOrder, kVibrateControlZOrder,
                                  PMAudioEngine::SharedObject()->vibrate_on());
}

void PopupSettingLayer::PutCredit() {
    // The height counts from the panel's bottom, unlike the rows, so a taller panel moves the rows
    // away from this button.
    credit_item_ = setting_panel::AddButton(
        panel_, kCreditFile, "credit", this, engine::objectHandler(&PopupSettingLayer::OnCreditButtonClicked),
        engine::Point(panel_->getContentSize().width * 0.5f, kCreditButtonY), kCreditZOrder);
}

void PopupSettingLayer::OnCloseButtonClicked(engine::Ref* item) {
    PlayButtonClickEffect();
    // The cast gives null when the sender is not a menu item; the popup then closes without the
    // item being disabled. Otherwise the item stays disabled while ClosePopup runs, so it cannot
    // be activated again during the call.
    auto* button = dynamic_cast<engine::MenuItem*>(item);
    if (button) button->setEnabled(false);
    ClosePopup();
    if (button) button->setEnabled(true);
}

void PopupSettingLayer::OnCreditButtonClicked(engine::Ref* item) {
    PlayButtonClickEffect();
    auto* button = dynamic_cast<engine::MenuItem*>(item);
    if (button) button->setEnabled(false);
    // The settings popup is not closed here. The release below gives up this method's reference,
    // so the credits live on by whatever OpenPopup has arranged to hold them.
    auto* credits = new EndingCreditPopup;
    credits->InitWithDelegate(nullptr);
    credits->OpenPopup(true, false);
    credits->release();
    if (button) button->setEnabled(true);
}

void PopupSettingLayer::OnOffControlChangedOption(OnOffControl* control, bool on) {
    PMAudioEngine* audio = PMAudioEngine::SharedObject();
    // The sender is told apart by comparing it with the pointers PutControl returned, so a new
    // switch needs its own member and branch here; an unknown one changes no flag. SetOption does
    // not lead here, so filling the rows writes nothing back.
    if (control == bgm_control_)
        audio->set_bgm_on(on);
    else if (control == effect_control_)
        audio->set_effect_on(on);
    else if (control == vibrate_control_)
        audio->set_vibrate_on(on);
}
