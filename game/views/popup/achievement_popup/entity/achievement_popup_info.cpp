/*
 * Fills the info panel's text lines for one achievement tile, or with the board's introduction
 * when there is no tile or the tile has no record. init creates the labels once and then calls
 * ResetByEntity, the same path a later tile change takes. The name and keyword stay attached,
 * while the three lower labels are detached and added again as needed on a reset; the RefPtr
 * members keep them alive in between. A reset ends in ArrangeView because the left-aligned lines
 * depend on the width of their new text.
 */
#include "views/popup/achievement_popup/entity/achievement_popup_info.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/achievement_static.h"
#include "model/user/User.h"
#include "utils/assert_util.h"
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"

namespace {

const char* const kSourcePath = "views/popup/achievement_popup/entity/achievement_popup_info";
const engine::Color3B kTextColor(0, 0, 0);

// Divisor from design pixels to engine points: at a factor of 2, x 140 becomes 70. A zero or
// negative factor counts as 1, so the divisions by it stay finite.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

std::string BoardText(const char* key) {
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    // Without a locale manager the key itself is shown, for example "acvm_0_name".
    return locale ? locale->LocaledStr("achievement", key) : key;
}

engine::LabelTTF* MakeLabel(float size) {
    return engine::LabelTTF::create("", AchievementPopupInfo::kFont, size / ScaleFactor());
}

void TakeOff(engine::LabelTTF* label) {
    // The parent test skips labels that are not on the panel, as in the first reset from init,
    // when the lower three have not been added yet.
    if (label && label->getParent()) label->removeFromParentAndCleanup(true);
}

}  // namespace

AchievementPopupInfo::AchievementPopupInfo() = default;
AchievementPopupInfo::~AchievementPopupInfo() = default;

void AchievementPopupInfo::set_name_label(engine::LabelTTF* label) { name_label_ = label; }
void AchievementPopupInfo::set_keyword_label(engine::LabelTTF* label) { keyword_label_ = label; }
void AchievementPopupInfo::set_desc_label(engine::LabelTTF* label) { desc_label_ = label; }
void AchievementPopupInfo::set_comp_label(engine::LabelTTF* label) { comp_label_ = label; }
void AchievementPopupInfo::set_cur_label(engine::LabelTTF* label) { cur_label_ = label; }

bool AchievementPopupInfo::init() {
    if (!initWithSpriteFrameName(kFrame)) {
        PM_FAILED_CHECK(kSourcePath);
        // The plain sprite set-up takes over so that the labels still have a parent to be added
        // to.
        engine::Sprite::init();
    }
    LoadView();
    ResetByEntity(nullptr);
    return true;
}

void AchievementPopupInfo::LoadView() {
    LoadNameLabel();
    LoadKeywordLabel();
    LoadDescLabel();
    LoadCompLabel();
    LoadCurLabel();
}

void AchievementPopupInfo::LoadNameLabel() {
    set_name_label(MakeLabel(kNameFontSize));
    addChild(name_label_.get());
}

void AchievementPopupInfo::LoadKeywordLabel() {
    set_keyword_label(MakeLabel(kKeywordFontSize));
    addChild(keyword_label_.get());
}

// The three lines below are added by ResetByEntity, only those it shows.
void AchievementPopupInfo::LoadDescLabel() {
    set_desc_label(MakeLabel(kTextFontSize));
    desc_label_->setColor(kTextColor);
}

void AchievementPopupInfo::LoadCompLabel() {
    set_comp_label(MakeLabel(kTextFontSize));
    comp_label_->setColor(kTextColor);
}

void AchievementPopupInfo::LoadCurLabel() {
    set_cur_label(MakeLabel(kTextFontSize));
    cur_label_->setColor(kTextColor);
}

void AchievementPopupInfo::ResetByEntity(AchievementEntity* tile) {
    AchievementStatic* record = tile ? tile->static_data() : nullptr;
    std::string name, keyword, desc, comp, current;
    int grade = 0;
    if (record) {
        ModelManager* model = DataController::SharedController()->model();
        User* user = model ? model->user() : nullptr;
        // With no user the grade is 0, which also hides the name below.
        grade = user ? user->GetAchievementGradeByCategory(record->category()) : 0;
        name = grade == 0 ? kSecretName : record->GetName();
        keyword = record->GetKeyword();
        const char* next_goal = record->GetDesc(grade);
        desc = next_goal ? next_goal : "";
        comp = record->GetComp();
        current = record->GetCurrent(grade, static_cast<int>(tile->current_num()));
    } else {
        // current stays empty here, so the count line is added with no text.
        name = BoardText("acvm_0_name");
        keyword = BoardText("acvm_0_keyword");
        desc = BoardText("acvm_0_desc");
    }
    if (name_label_) name_label_->setString(name);
    if (keyword_label_) keyword_label_->setString(keyword);

    // All three come off first: the goal and completion lines share kGoalY, and one left from the
    // previous tile would overlap the new one.
    TakeOff(desc_label_.get());
    TakeOff(cur_label_.get());
    TakeOff(comp_label_.get());
    // A non-null record implies a non-null tile, so the test of record must stay ahead of
    // tile->GoalCount(). With 3 goals, grade 3 shows the completion text and grade 2 the next
    // goal.
    if (record && grade == tile->GoalCount() && comp_label_ && cur_label_) {
        comp_label_->setString(comp);
        cur_label_->setString(current);
        addChild(comp_label_.get());
        addChild(cur_label_.get());
    } else if (desc_label_ && cur_label_) {
        desc_label_->setString(desc);
        cur_label_->setString(current);
        addChild(desc_label_.get());
        addChild(cur_label_.get());
    }
    ArrangeView();
}

void AchievementPopupInfo::ArrangeView() {
    const float s = ScaleFactor();
    if (name_label_) name_label_->setPosition(engine::Point(kNameX / s, kTitleY / s));
    if (keyword_label_) keyword_label_->setPosition(engine::Point(kKeywordX / s, kTitleY / s));
    // The lower lines start at the panel's left margin whatever their length.
    auto left_aligned = [s](engine::LabelTTF* label, float y) {
        // The position is the label's centre, hence half the width: at scale 1 a 100 wide label
        // gets x 50 + 40 = 90, and its left edge is at 40.
        if (label) label->setPosition(engine::Point(label->getContentSize().width / 2 + kTextLeft / s, y / s));
    };
    left_aligned(desc_label_.get(), kGoalY);
    left_aligned(comp_label_.get(), kGoalY);
    left_aligned(cur_label_.get(), kCountY);
}
