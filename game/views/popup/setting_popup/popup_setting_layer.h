#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"
#include "views/popup/setting_popup/entity/on_off_control_delegate.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class OnOffControl;
class PopupDelegate;

// The settings: switches for the music, the sound effects and vibration,
// a button that opens the credits over the settings, and a close button.
// The switches read and write the sound service's flags, which it keeps in
// the player record; the popup stores nothing itself.
class PopupSettingLayer : public BasePopup, public OnOffControlDelegate {
public:
    // z-orders, each also the tag.
    static constexpr int kPanelZOrder = 2;
    static constexpr int kBlockZOrder = 3;
    static constexpr int kHeaderZOrder = 4;
    static constexpr int kSeparatorZOrder = 5;
    static constexpr int kBgmLabelZOrder = 6;
    static constexpr int kBgmControlZOrder = 7;
    static constexpr int kEffectLabelZOrder = 8;
    static constexpr int kEffectControlZOrder = 9;
    static constexpr int kVibrateLabelZOrder = 10;
    static constexpr int kVibrateControlZOrder = 11;
    static constexpr int kCreditZOrder = 12;
    static constexpr int kCloseZOrder = 13;
    static constexpr const char* kHeaderFile = "setting_02.png";
    static constexpr const char* kCreditFile = "setting_06.png";

    // One row: its label, switch and the line under it, each held here.
    struct Option {
        engine::RefPtr<engine::LabelTTF> label;
        engine::RefPtr<OnOffControl> control;
        engine::RefPtr<engine::Sprite> separator;
    };

    PopupSettingLayer();
    ~PopupSettingLayer() override;

    // False when the popup's set-up fails (nothing is built); otherwise the
    // panel, the close button, the three switches showing the stored flags,
    // the credits button; closable by the back key.
    virtual bool InitWithDelegate(PopupDelegate* delegate);
    void PutBaseUI();
    void PutCloseButton();
    void PutBGSoundControl();
    void PutEffectSoundControl();
    void PutVibrateControl();
    void PutCredit();
    // Row `index` (0 music, 1 effects, 2 vibration): the label, a switch
    // that tells this popup, and the line under it when asked.
    Option MakeOption(int index, const char* text, const engine::Size& panel_size, bool with_separator);

    void OnCloseButtonClicked(engine::Ref* item);
    // Opens the credits over the settings, which stay shown beneath.
    void OnCreditButtonClicked(engine::Ref* item);
    // Each switch sets its flag on the sound service.
    void OnOffControlChangedOption(OnOffControl* control, bool on) override;

    engine::Sprite* panel() const { return panel_; }
    OnOffControl* bgm_control() const { return bgm_control_; }
    OnOffControl* effect_control() const { return effect_control_; }
    OnOffControl* vibrate_control() const { return vibrate_control_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    engine::MenuItemSprite* credit_item() const { return credit_item_; }

private:
    // Adds the row to the panel and shows the stored flag on its switch.
    OnOffControl* PutControl(int index, const char* text, int label_z_order, int control_z_order, bool on);

    engine::Sprite* panel_ = nullptr;  // the popup holds it; the panel holds the rest
    OnOffControl* bgm_control_ = nullptr;
    OnOffControl* effect_control_ = nullptr;
    OnOffControl* vibrate_control_ = nullptr;
    engine::MenuItemSprite* close_item_ = nullptr;
    engine::MenuItemSprite* credit_item_ = nullptr;
};
