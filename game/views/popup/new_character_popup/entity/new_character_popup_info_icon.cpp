/*
 * Draws the line picture and hangs two centred captions on its bottom edge. init creates the
 * labels empty; ResetByCharacterStatic fills them and lays them out again, since a label's size
 * follows its text.
 */
#include "views/popup/new_character_popup/entity/new_character_popup_info_icon.h"

#include "engine/label/LabelTTF.h"
#include "model/static/character_static.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/popup/new_character_popup/entity/new_character_popup_info_icon";
const engine::Color3B kTextColour(214, 186, 140);

}  // namespace

NewCharacterPopupInfoIcon::NewCharacterPopupInfoIcon() = default;
NewCharacterPopupInfoIcon::~NewCharacterPopupInfoIcon() = default;

bool NewCharacterPopupInfoIcon::init() {
    if (!initWithSpriteFrameName(kFrame)) {
        PM_FAILED_CHECK(kSourcePath);
        // Without the frame the node still becomes a plain sprite, so the labels can be attached
        // and the caller carries on.
        engine::Sprite::init();
    }
    // The first pass makes the name label, the second the job label; both look the same.
    for (bool name : {true, false}) {
        engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize);
        if (!label) continue;
        label->setColor(kTextColour);
        addChild(label);
        if (name)
            set_name_label(label);
        else
            set_job_label(label);
    }
    return true;
}

void NewCharacterPopupInfoIcon::ResetByCharacterStatic(CharacterStatic* character) {
    const char* name = character ? character->GetName() : nullptr;
    const char* job = character ? character->GetJob() : nullptr;
    if (name_label_) name_label_->setString(name ? name : "");
    if (job_label_) job_label_->setString(job ? job : "");
    ArrangeView();
}

void NewCharacterPopupInfoIcon::ArrangeView() {
    if (!name_label_) PM_FAILED_CHECK(kSourcePath);
    if (!job_label_) PM_FAILED_CHECK(kSourcePath);
    if (!name_label_ || !job_label_) return;
    const float width = getContentSize().width;
    // For labels 40 high with centred anchors, the name sits at y 20 and the job at -20, so they
    // meet at the picture's bottom edge, y 0.
    name_label_->setPosition(engine::Point(width / 2, name_label_->getContentSize().height / 2));
    job_label_->setPosition(engine::Point(width / 2, -job_label_->getContentSize().height / 2));
}
