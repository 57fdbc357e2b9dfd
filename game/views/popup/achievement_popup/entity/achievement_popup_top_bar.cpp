/*
 * Builds the bar at the top of the achievement board and places its icon and title from the left
 * and its back button from the right. init makes the three children first and ArrangeView then
 * reads their sizes, so loading has to precede arranging. A tap on the button closes nothing here:
 * it is posted as a notification with this bar as sender, which lets the board listen to its own
 * bar alone.
 */
#include "views/popup/achievement_popup/entity/achievement_popup_top_bar.h"

#include "controller/data_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "manager/locale_manager/locale_manager.h"
#include "utils/assert_util.h"
#include "utils/sprite_button.h"

namespace {

const char* const kSourcePath = "views/popup/achievement_popup/entity/achievement_popup_top_bar";

float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

}  // namespace

AchievementPopupTopBar::AchievementPopupTopBar() = default;
AchievementPopupTopBar::~AchievementPopupTopBar() = default;

void AchievementPopupTopBar::set_title_label(engine::LabelTTF* label) {
    title_label_ = label;
}

bool AchievementPopupTopBar::init() {
    if (!initWithSpriteFrameName(kFrame)) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Sprite::init();
    }
    LoadView();
    ArrangeView();
    return true;
}

void AchievementPopupTopBar::LoadView() {
    LoadIcon();
    LoadTitleLabel();
    LoadBackButton();
}

void AchievementPopupTopBar::LoadIcon() {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIconFrame);
    // An empty sprite stands in for a missing frame, so addChild and the title's placement still
    // have an icon to work with.
    set_icon(icon ? icon : engine::Sprite::create());
    addChild(icon_.get());
}

void AchievementPopupTopBar::LoadTitleLabel() {
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    const char* title = locale ? locale->LocaledStr(nullptr, "acvm_title") : "acvm_title";
    set_title_label(engine::LabelTTF::create(title, kTitleFont, kTitleFontSize));
    addChild(title_label_.get());
}

void AchievementPopupTopBar::LoadBackButton() {
    auto button = engine::RefPtr<SpriteButton>::adopt(new SpriteButton);
    button->initBySpriteFrameByFunctions(kBackFrame, kBackFrame, this, nullptr, nullptr,
                                         engine::objectHandler(&AchievementPopupTopBar::OnBackButton),
                                         SpriteButton::kTypeReturnsToNormal, SpriteButton::kAnimationShrink, 1,
                                         true);
    set_back_button(button.get());
    addChild(button.get());
}

void AchievementPopupTopBar::ArrangeView() {
    const float s = ScaleFactor();
    const engine::Size bar = getContentSize();
    const float y = bar.height / 2;
    if (icon_) icon_->setPosition(engine::Point(icon_->getContentSize().width / 2 + kIconLeft / s, y));
    if (title_label_ && icon_) {
        // The title is placed from the icon's right edge, so the icon must be placed first. At
        // scale 1 a 40 wide icon has its centre at 58 and its edge at 78; a 100 wide title then
        // gets 78 + 50 + 6 = 134.
        const float icon_right = icon_->getPositionX() + icon_->getContentSize().width / 2;
        title_label_->setPosition(
            engine::Point(icon_right + title_label_->getContentSize().width / 2 + kTitleGap / s, y));
    }
    if (back_button_)
        back_button_->setPosition(
            engine::Point(bar.width - back_button_->getContentSize().width / 2 - kBackRight / s, y));
}

void AchievementPopupTopBar::OnBackButton(engine::Ref*) {
    // The board registers under its own constant of the same name and text, so the two strings
    // must change together.
    engine::NotificationCenter::shared().postNotification(kBackNotification, this);
}
