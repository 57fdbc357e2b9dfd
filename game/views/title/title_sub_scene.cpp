#include "views/title/title_sub_scene.h"

#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/kakao_link.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/popup/collection_popup/popup_collection_layer.h"
#include "views/popup/intro/layer/intro_popup.h"
#include "views/popup/setting_popup/popup_setting_layer.h"

namespace {

const char* const kSourcePath = "views/title/title_sub_scene";
const char* const kMessageBoxTitle = "Velto";
const engine::Color3B kShareCaptionColour(65, 46, 48);

// The grid below the episode button, in fractions of the half window.
constexpr float kLineDrop = 0.3f;
constexpr float kGridColumn = 0.43f;
constexpr float kGridTop = 0.4f;
// Rows of the grid are this many button heights apart.
constexpr float kRowStep = 1.1f;
// Captions sit this far off the button's centre (a fraction of the label's
// or the button's width), clear of the button's icon.
constexpr float kEpisodeCaptionShift = -0.05f;
constexpr float kGridCaptionShift = 0.1f;

// A button hanging from the middle of its top edge at the position.
engine::MenuItemSprite* MakeButton(const char* image, TitleSubScene* target, engine::ObjectHandler handler,
                                   const engine::Point& position) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(image, target, handler);
    item->setAnchorPoint(engine::Point(0.5f, 1));
    item->setPosition(position);
    return item;
}

// A caption as large as its button, centred both ways, shifted by x.
engine::LabelTTF* AddCaption(engine::MenuItemSprite* button, const char* key, float size,
                             const engine::Color3B& colour) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(LocaleText(key), TitleSubScene::kFont, size, button->getContentSize(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(colour);
    label->setAnchorPoint(engine::Point(0, 0));
    button->addChild(label);
    return label;
}

}  // namespace

TitleSubScene::TitleSubScene() = default;

TitleSubScene::~TitleSubScene() {
    if (intro_popup_) {
        if (intro_opened_) {
            // Still open on this menu's stack: it must not call back into
            // a menu that is gone.
            intro_popup_->set_delegate(nullptr);
            intro_popup_->set_sub_scene(nullptr);
        } else {
            // Never shown (the title went without a tap): its creation
            // reference is still ours.
            intro_popup_->release();
        }
    }
    set_intro_popup(nullptr);
    if (background_) background_->release();
    if (share_button_) share_button_->release();
    if (invite_button_) invite_button_->release();
}

bool TitleSubScene::Init(bool prepare_intro) {
    if (!BaseScene::init()) PM_FAILED_CHECK(kSourcePath);
    win_size_ = engine::Director::shared().getWinSize();
    MakeView();
    if (prepare_intro)
        LoadIntroPopup();
    else
        set_intro_popup(nullptr);
    SetKeyEnable(true, nullptr, nullptr);
    return true;
}

void TitleSubScene::MakeView() {
    MakeBG();
    MakeButtons();
}

void TitleSubScene::MakeBG() {
    background_ = MakeSprite(kBackgroundImage);
    background_->retain();
    background_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background_->setPosition(engine::Point(win_size_.width / 2, win_size_.height / 2));
    addChild(background_);
}

void TitleSubScene::MakeButtons() {
    // Positions are from the window centre, where the menu stands.
    const float half_w = win_size_.width / 2;
    const float half_h = win_size_.height / 2;

    episode_button_ = MakeButton(kEpisodeButtonImage, this,
                                 engine::objectHandler(&TitleSubScene::OnEpiBtnTouched), engine::Point(0, 0));
    engine::LabelTTF* episode_label =
        AddCaption(episode_button_, "episode_selection", kEpisodeFontSize, engine::Color3B(255, 255, 255));
    episode_label->setPosition(
        engine::Point(kEpisodeCaptionShift * episode_label->getContentSize().width, 0));

    engine::MenuItemSprite* line = MakeMenuItemSprite(kLineImage, nullptr, nullptr);
    line->setAnchorPoint(engine::Point(0.5f, 0));
    line->setPosition(engine::Point(0, -kLineDrop * half_h));

    setting_button_ =
        MakeButton(kSettingButtonImage, this, engine::objectHandler(&TitleSubScene::OnSettingBtnTouched),
                   engine::Point(kGridColumn * half_w, -kGridTop * half_h));
    // The grid's buttons share one size; the upper right one sets the row
    // step.
    const float lower_row = -kGridTop * half_h - kRowStep * setting_button_->getContentSize().height;
    collection_button_ = MakeButton(kCollectionButtonImage, this,
                                    engine::objectHandler(&TitleSubScene::OnCollectionBtnTouched),
                                    engine::Point(-kGridColumn * half_w, lower_row));
    share_button_ = MakeButton(kShareButtonImage, this, engine::objectHandler(&TitleSubScene::OnFBBtnTouched),
                               engine::Point(kGridColumn * half_w, lower_row));
    invite_button_ =
        MakeButton(kShareButtonImage, this, engine::objectHandler(&TitleSubScene::OnFBInviteBtnTouched),
                   engine::Point(kGridColumn * half_w, lower_row));

    const engine::Color3B white(255, 255, 255);
    AddCaption(collection_button_, "main_collection", kGridFontSize, white)
        ->setPosition(engine::Point(kGridCaptionShift * collection_button_->getContentSize().width, 0));
    AddCaption(setting_button_, "main_setting", kGridFontSize, white)
        ->setPosition(engine::Point(kGridCaptionShift * setting_button_->getContentSize().width, 0));
    AddCaption(share_button_, "main_fb", kGridFontSize, kShareCaptionColour)
        ->setPosition(engine::Point(kGridCaptionShift * share_button_->getContentSize().width, 0));
    AddCaption(invite_button_, "shop_facebook", kGridFontSize, white);
    invite_button_->setVisible(false);

    engine::Menu* menu = engine::Menu::create(
        {episode_button_, line, collection_button_, setting_button_, share_button_, invite_button_});
    addChild(menu);
    // The menu holds them now; only the share and invite buttons stay ours.
    episode_button_->release();
    line->release();
    collection_button_->release();
    setting_button_->release();
}

void TitleSubScene::LoadIntroPopup() {
    auto* intro = new IntroPopup;
    // This menu hears the intro close, by a touch or by the back key.
    intro->InitWithDelegate(this, this);
    set_intro_popup(intro);
}

void TitleSubScene::OpenIntro() {
    // The intro plays the first time this menu is shown only; entering again
    // (after a pushed scene was popped) shows no intro.
    if (!intro_popup_ || intro_opened_) return;
    intro_opened_ = true;
    intro_popup_->OpenPopup(true, true);
    // The stack owns it; the pointer stays until the intro closes.
    intro_popup_->release();
}

void TitleSubScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    AddToNotiCenter();
    OpenIntro();
    AnalyticsBridge& analytics = AnalyticsBridge::Current();
    analytics.SetDebugLogEnabled(false);
    analytics.StartSession(AnalyticsBridge::ApiKey());
}

void TitleSubScene::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    RemoveFromNotiCenter();
    BaseScene::onExit();
}

bool TitleSubScene::onTouchBegan(engine::Touch*) {
    return true;
}

void TitleSubScene::PopupWillClosed(BasePopup* popup) {
    if (!popup || popup != intro_popup_) return;
    set_intro_popup(nullptr);
    popup->set_delegate(nullptr);
}

void TitleSubScene::OnEpiBtnTouched(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    auto* scene = new EpisodeChoiceScene;
    scene->init();
    scene->ResetGameData();
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

void TitleSubScene::OnCollectionBtnTouched(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    LogBtnCollection();
    auto* popup = new PopupCollectionLayer;
    popup->InitWithDelegate(nullptr);
    popup->OpenPopup(true, true);
    popup->release();
}

void TitleSubScene::OnSettingBtnTouched(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    auto* popup = new PopupSettingLayer;
    popup->InitWithDelegate(nullptr);
    popup->OpenPopup(true, true);
    popup->release();
}

void TitleSubScene::OnFBBtnTouched(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    AnalyticsBridge::Current().LogEvent("KakaoLink_Click");
    if (!KakaoLink::canOpenKakaoLink()) {
        engine::messageBox(LocaleText("required_kakaotalk"), kMessageBoxTitle);
        return;
    }
    KakaoLink::sendKakaoUrlLink(".", LocaleText("share_desc"), LocaleText("share_title"));
}

void TitleSubScene::OnFBInviteBtnTouched(engine::Ref*) {
    // The invite has nothing to send to: no login is ever made.
}

void TitleSubScene::FBLoginCallback(engine::Ref* object) {
    auto* value = engine::as<engine::Integer>(object);
    if (!value || value->getValue() == 0) return;
    if (share_button_) share_button_->setVisible(false);
    if (invite_button_) invite_button_->setVisible(true);
}

void TitleSubScene::AddToNotiCenter() {
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectHandler(&TitleSubScene::FBLoginCallback), kLoginNotification);
}

void TitleSubScene::RemoveFromNotiCenter() {
    engine::NotificationCenter::shared().removeObserver(this, kLoginNotification);
}

void TitleSubScene::LogBtnCollection() {
    AnalyticsBridge::Current().LogEvent("btn_collection", {{"from", "main"}});
}
