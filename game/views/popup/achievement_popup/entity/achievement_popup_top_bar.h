#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
}
class SpriteButton;

// The achievement board's top bar: its icon, the title and a back button
// that posts "on_achievement_back_button_touch" (the board closes on it).
// Sprite frames of the board's atlas.
class AchievementPopupTopBar : public engine::Sprite {
public:
    static constexpr const char* kFrame = "achievement_top_bar.png";
    static constexpr const char* kIconFrame = "achievement_icon.png";
    static constexpr const char* kBackFrame = "common_button_return.png";
    static constexpr const char* kBackNotification = "on_achievement_back_button_touch";
    static constexpr const char* kTitleFont = "Helvetica-Bold";
    static constexpr float kTitleFontSize = 34;
    static constexpr float kIconLeft = 38;
    static constexpr float kTitleGap = 6;
    static constexpr float kBackRight = 14;

    AchievementPopupTopBar();
    ~AchievementPopupTopBar() override;

    // The bar's frame (an unusable frame is reported and the bar goes on
    // without a picture), its children and their places. True.
    bool init() override;

    void LoadView();
    void LoadIcon();
    void LoadTitleLabel();
    void LoadBackButton();
    void ArrangeView();
    void OnBackButton(engine::Ref* sender);

    virtual engine::Sprite* icon() const { return icon_.get(); }
    virtual void set_icon(engine::Sprite* icon) { icon_ = icon; }
    virtual engine::LabelTTF* title_label() const { return title_label_.get(); }
    virtual void set_title_label(engine::LabelTTF* label);
    // Held through its sprite base.
    virtual engine::Sprite* back_button() const { return back_button_.get(); }
    virtual void set_back_button(engine::Sprite* button) { back_button_ = button; }

private:
    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<engine::LabelTTF> title_label_;
    engine::RefPtr<engine::Sprite> back_button_;
};
