#pragma once

#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
}
class CharacterStatic;

// The info panel of the new-character reveal: a line picture with the
// character's name just above its bottom edge and the job just below it.
class NewCharacterPopupInfoIcon : public engine::Sprite {
public:
    static constexpr const char* kFrame = "new_character_popup_info_line.png";
    static constexpr const char* kFont = "Helvetica";
    static constexpr float kFontSize = 34;

    NewCharacterPopupInfoIcon();
    ~NewCharacterPopupInfoIcon() override;

    // The panel's frame and two empty labels; true.
    bool init() override;
    // The record's localized name and job; empty texts without a record.
    void ResetByCharacterStatic(CharacterStatic* character);
    void ArrangeView();

    // Retained.
    virtual engine::LabelTTF* name_label() const { return name_label_.get(); }
    virtual void set_name_label(engine::LabelTTF* label) { name_label_ = label; }
    virtual engine::LabelTTF* job_label() const { return job_label_.get(); }
    virtual void set_job_label(engine::LabelTTF* label) { job_label_ = label; }

private:
    engine::RefPtr<engine::LabelTTF> name_label_;
    engine::RefPtr<engine::LabelTTF> job_label_;
};
