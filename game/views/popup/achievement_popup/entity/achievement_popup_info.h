#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
}
class AchievementEntity;

// The achievement board's info panel: the name and keyword of the tile
// last touched, then either the next goal's description or, with every
// goal reached, the completion text, and the count line. Before any tile
// is touched it shows the board's own introduction ("acvm_0_*").
class AchievementPopupInfo : public engine::Sprite {
public:
    static constexpr const char* kFrame = "achievement_bottom_info.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kNameFontSize = 32;
    static constexpr float kKeywordFontSize = 26;
    static constexpr float kTextFontSize = 24;
    // A grade-0 tile keeps its name secret.
    static constexpr const char* kSecretName = "???";
    // Positions in the panel, design pixels.
    static constexpr float kNameX = 140;
    static constexpr float kKeywordX = 380;
    static constexpr float kTitleY = 194;
    static constexpr float kTextLeft = 40;
    static constexpr float kGoalY = 120;
    static constexpr float kCountY = 50;

    AchievementPopupInfo();
    ~AchievementPopupInfo() override;

    // The panel's frame (an unusable frame is reported and the panel goes
    // on without a picture), its labels and the introduction. True.
    bool init() override;

    // The texts of the tile (null: the introduction), the labels shown and
    // placed.
    void ResetByEntity(AchievementEntity* tile);
    void ArrangeView();
    void LoadView();
    void LoadNameLabel();
    void LoadKeywordLabel();
    void LoadDescLabel();
    void LoadCompLabel();
    void LoadCurLabel();

    virtual engine::LabelTTF* name_label() const { return name_label_.get(); }
    virtual void set_name_label(engine::LabelTTF* label);
    virtual engine::LabelTTF* keyword_label() const { return keyword_label_.get(); }
    virtual void set_keyword_label(engine::LabelTTF* label);
    virtual engine::LabelTTF* desc_label() const { return desc_label_.get(); }
    virtual void set_desc_label(engine::LabelTTF* label);
    virtual engine::LabelTTF* comp_label() const { return comp_label_.get(); }
    virtual void set_comp_label(engine::LabelTTF* label);
    virtual engine::LabelTTF* cur_label() const { return cur_label_.get(); }
    virtual void set_cur_label(engine::LabelTTF* label);

private:
    engine::RefPtr<engine::LabelTTF> name_label_;
    engine::RefPtr<engine::LabelTTF> keyword_label_;
    engine::RefPtr<engine::LabelTTF> desc_label_;
    engine::RefPtr<engine::LabelTTF> comp_label_;
    engine::RefPtr<engine::LabelTTF> cur_label_;
};
