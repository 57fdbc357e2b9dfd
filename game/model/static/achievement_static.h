#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One achievement category with its grades ("achievements"), stored under
// "acvm_<n>" for category n.
class AchievementStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    // AchievementCategory 1 to 8.
    virtual int category() const { return category_; }
    virtual void set_category(int category) { category_ = category; }
    // The counts that reach grade 1, 2, 3 ..., ascending.
    virtual engine::Array* goal_num() const { return goal_num_.get(); }
    virtual void set_goal_num(engine::Array* goals) { goal_num_ = goals; }

    // The number of leading goals that count reaches; 0 (and a failed check)
    // without goals.
    int GetGradeByCurrentNumber(int count) const;
    // Localized texts of group "achievement" under "acvm_<n>_name",
    // "acvm_<n>_keyword" and "acvm_<n>_comp".
    const char* GetName() const;
    const char* GetKeyword() const;
    const char* GetComp() const;
    // "acvm_<n>_desc" with the goal at index as {1}; none for an index
    // outside the goals.
    const char* GetDesc(int index) const;
    // Below the last grade "acvm_pre_goal" (no group) with count as {1};
    // otherwise "acvm_goal".
    const char* GetCurrent(int grade, int count) const;
    // "acvm_noti_<category>_<level>.png" with two digits each, autoreleased.
    const char* GetNotiImage(int level) const;

private:
    int GoalCount() const;
    const char* CategoryText(const char* suffix) const;

    int category_ = 0;
    engine::RefPtr<engine::Array> goal_num_;
};
