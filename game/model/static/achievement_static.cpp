/*
 * Turns an achievement's category number and its list of goals into grades, texts and image names.
 * UnMarshalling fills both members from a table of keys and setters, and the getters work only
 * from these. A grade is the number of goals reached, so it runs from 0 to GoalCount.
 */
#include "model/static/achievement_static.h"

#include <string>

#include "model/static/static_field_table.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "model/static/achievement_static";

int GoalAt(const engine::Array* goals, std::size_t index) {
    // A goal that is not an integer counts as 0.
    const engine::Integer* goal = engine::as<engine::Integer>(goals->objectAtIndex(index));
    return goal ? goal->getValue() : 0;
}

}  // namespace

void AchievementStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<AchievementStatic> kFields[] = {
        {"category", &AchievementStatic::set_category},
        {"goal_num", &AchievementStatic::set_goal_num},
    };
    ReadStaticFields(*this, data, kFields);
}

int AchievementStatic::GoalCount() const {
    return goal_num() ? static_cast<int>(goal_num()->count()) : 0;
}

int AchievementStatic::GetGradeByCurrentNumber(int count) const {
    const engine::Array* goals = goal_num();
    if (!goals) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    // With goals 10, 50 and 100, a count of 60 passes 10 and 50 and stops at 100, giving grade 2.
    // A count equal to a goal reaches it, so 50 also gives 2.
    int grade = 0;
    // Goals are ascending: the first one the count falls short of ends the
    // walk.
    for (std::size_t i = 0; i < goals->count(); ++i) {
        if (count < GoalAt(goals, i)) break;
        ++grade;
    }
    return grade;
}

const char* AchievementStatic::CategoryText(const char* suffix) const {
    // Category 3 with "_name" gives "acvm_3_name". The text belongs to an autoreleased string,
    // which keeps it valid long enough for LocalizedText, which may return the key itself.
    return engine::String::create("acvm_" + std::to_string(category()) + suffix)->getCString();
}

const char* AchievementStatic::GetName() const {
    return LocalizedText("achievement", CategoryText("_name"));
}

const char* AchievementStatic::GetKeyword() const {
    return LocalizedText("achievement", CategoryText("_keyword"));
}

const char* AchievementStatic::GetComp() const {
    return LocalizedText("achievement", CategoryText("_comp"));
}

const char* AchievementStatic::GetDesc(int index) const {
    // The index starts at 0, and one outside the goals gives null, not an empty text, so callers
    // must test for it.
    if (index < 0 || index >= GoalCount()) return nullptr;
    const std::string goal = std::to_string(GoalAt(goal_num(), static_cast<std::size_t>(index)));
    return LocalizedText("achievement", CategoryText("_desc"), goal.c_str());
}

const char* AchievementStatic::GetCurrent(int grade, int count) const {
    // While goals remain the text shows the current count; a grade equal to GoalCount means all
    // are reached and takes the fixed text.
    if (grade < GoalCount()) {
        const std::string number = std::to_string(count);
        return LocalizedText(nullptr, "acvm_pre_goal", number.c_str());
    }
    return LocalizedText(nullptr, "acvm_goal");
}

const char* AchievementStatic::GetNotiImage(int level) const {
    // Both numbers are padded to two digits: category 3 and level 2 give "acvm_noti_03_02.png".
    return engine::String::createWithFormat("acvm_noti_%02d_%02d.png", category(), level)->getCString();
}
