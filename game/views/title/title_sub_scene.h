#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_delegate.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

class IntroPopup;

// The main menu: the episode list, the collection hub, the settings, and a
// messenger share button (an invite button in its place after a login that
// nothing starts). It opens the intro the first time it is shown after
// start-up and starts an analytics session every time it enters. The back
// key asks whether to quit.
class TitleSubScene : public BaseScene, public engine::TouchDelegate, public PopupDelegate {
public:
    static constexpr int kTouchPriority = -254;
    static constexpr const char* kBackgroundImage = "title_sub_bg.png";
    static constexpr const char* kEpisodeButtonImage = "title_sub_btn_choice_epi.png";
    static constexpr const char* kLineImage = "title_sub_line.png";
    static constexpr const char* kCollectionButtonImage = "title_sub_btn_collection.png";
    static constexpr const char* kSettingButtonImage = "title_sub_btn_setting.png";
    static constexpr const char* kShareButtonImage = "title_sub_btn_FB.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kEpisodeFontSize = 35;
    static constexpr float kGridFontSize = 31;
    static constexpr const char* kLoginNotification = "fb_login_callback";

    TitleSubScene();
    ~TitleSubScene() override;

    // The scene base, the view and, with prepare_intro, the intro to open
    // when this menu enters; then the back key.
    bool Init(bool prepare_intro);
    void MakeView();
    void MakeBG();
    void MakeButtons();
    // A new intro kept until it opens.
    void LoadIntroPopup();
    // Opens the kept intro, once.
    void OpenIntro();

    void onEnter() override;
    void onExit() override;
    // Takes every touch and does nothing with it.
    bool onTouchBegan(engine::Touch* touch) override;

    // Closing the intro, whichever way, clears the slot.
    void PopupWillClosed(BasePopup* popup) override;
    virtual IntroPopup* intro_popup() const { return intro_popup_; }
    // A plain store: no retain, no release.
    virtual void set_intro_popup(IntroPopup* popup) { intro_popup_ = popup; }

    void OnEpiBtnTouched(engine::Ref* sender);
    void OnCollectionBtnTouched(engine::Ref* sender);
    void OnSettingBtnTouched(engine::Ref* sender);
    void OnFBBtnTouched(engine::Ref* sender);
    void OnFBInviteBtnTouched(engine::Ref* sender);
    // "fb_login_callback" with an integer: non-zero puts the invite button
    // in the share button's place.
    void FBLoginCallback(engine::Ref* object);
    void AddToNotiCenter();
    void RemoveFromNotiCenter();
    // "btn_collection" with "from" = "main".
    void LogBtnCollection();

    engine::Sprite* background() const { return background_; }
    engine::MenuItemSprite* episode_button() const { return episode_button_; }
    engine::MenuItemSprite* collection_button() const { return collection_button_; }
    engine::MenuItemSprite* setting_button() const { return setting_button_; }
    engine::MenuItemSprite* share_button() const { return share_button_; }
    engine::MenuItemSprite* invite_button() const { return invite_button_; }

private:
    // Not owned once opened; until then it holds its creation reference.
    IntroPopup* intro_popup_ = nullptr;
    engine::Sprite* background_ = nullptr;             // owned
    engine::MenuItemSprite* share_button_ = nullptr;   // owned
    engine::MenuItemSprite* invite_button_ = nullptr;  // owned
    engine::Size win_size_;
    // The menu holds these.
    engine::MenuItemSprite* episode_button_ = nullptr;
    engine::MenuItemSprite* collection_button_ = nullptr;
    engine::MenuItemSprite* setting_button_ = nullptr;
    bool intro_opened_ = false;
};
