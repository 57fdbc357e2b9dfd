// Achievement counting of the data controller: the lists and counters of
// the player record behind the eight categories, and the banner when a
// count reaches a goal.

#include <string>

#include "controller/data_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/achievement_static.h"
#include "model/user/User.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"
#include "utils/velto_notificator.h"

namespace {

const char* const kSourcePath = "controller/data_controller-achievement";
const char* const kNewInAchievement = "new_in_achievement";

// The values are part of the record keys: NotifyAchievement() appends them to "acvm_", so a
// changed number would look up a different achievement. The four listed here are those announced
// by the additions below.
enum AchievementCategory {
    kPM_ACHIEVEMENT_PERFECT_PUZZLE = 1,
    kPM_ACHIEVEMENT_HIDDEN_PUZZLE = 2,
    kPM_ACHIEVEMENT_PERFECT_QUESTION = 4,
    kPM_ACHIEVEMENT_HIDDEN_SCRIPT = 6,
};

// The banner's integer value, which it stores and never reads.
constexpr int kBannerValue = -1;

// A list that does not exist counts as empty.
unsigned int CountOf(engine::Array* list) {
    return list ? static_cast<unsigned int>(list->count()) : 0;
}

// The stored counters are signed; without this clamp a value of -1 would convert to a huge
// unsigned count.
unsigned int NonNegative(int count) {
    return count > 0 ? static_cast<unsigned int>(count) : 0;
}

}  // namespace

// ---- counts

unsigned int DataController::GetPerfectPuzzleNum() {
    // Without a model or a user the count is 0 rather than an error, here and in the other
    // counters read from the user.
    User* user = model_ ? model_->user() : nullptr;
    return user ? CountOf(user->perfect_puzzles()) : 0;
}

unsigned int DataController::GetFindHiddenPuzzleNum() {
    User* user = model_ ? model_->user() : nullptr;
    return user ? CountOf(user->hidden_puzzles()) : 0;
}

unsigned int DataController::GetPlayedEpisodeNum() {
    User* user = model_ ? model_->user() : nullptr;
    // A number stored in the user record, not the size of a list, hence the clamp.
    return user ? NonNegative(user->played_episode()) : 0;
}

unsigned int DataController::GetPerfectQuestionNum() {
    User* user = model_ ? model_->user() : nullptr;
    return user ? CountOf(user->perfect_questions()) : 0;
}

unsigned int DataController::GetUseHintNum() {
    // Nothing stores this total: it is counted anew from the puzzle records, and the two other
    // results of the same walk are dropped.
    unsigned int hints = 0, passes = 0, shares = 0;
    GetPuzzleAchieveData(hints, passes, shares);
    return hints;
}

unsigned int DataController::GetFindHiddenScriptNum() {
    User* user = model_ ? model_->user() : nullptr;
    return user ? CountOf(user->hidden_scripts()) : 0;
}

unsigned int DataController::GetUsePassNum() {
    unsigned int hints = 0, passes = 0, shares = 0;
    GetPuzzleAchieveData(hints, passes, shares);
    return passes;
}

unsigned int DataController::GetSharePuzzleNum() {
    // Read from the user's own counter; GetPuzzleAchieveData() instead counts puzzles flagged as
    // shared, so the two figures answer different questions.
    User* user = model_ ? model_->user() : nullptr;
    return user ? NonNegative(user->share_puzzle()) : 0;
}

void DataController::GetPuzzleAchieveData(unsigned int& hints, unsigned int& passes, unsigned int& shares) {
    // Cleared before the lookup, so that the early return below leaves zeros and not the caller's
    // old values.
    hints = passes = shares = 0;
    engine::Dictionary* puzzles = model_ ? model_->GetUserDataDicByParentKey(UserPuzzle::kKind) : nullptr;
    if (!puzzles) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    puzzles->forEachConst([&](const std::string&, engine::Ref* record) {
        const auto* puzzle = engine::as<UserPuzzle>(record);
        if (!puzzle) return;
        // The flags are counted independently: a puzzle with both its hint and its solution bought
        // adds one to hints and one to passes.
        if (puzzle->is_buy_hint()) ++hints;
        if (puzzle->is_buy_solution()) ++passes;
        if (puzzle->is_share_puzzle()) ++shares;
    });
}

// ---- additions

bool DataController::AddToPerfectPuzzle(const char* puzzle_key) {
    User* user = model_ ? model_->user() : nullptr;
    // A refused addition returns before the goal check, so it brings no banner. The three
    // additions below follow the same steps.
    if (!user || !user->AddToPerfectPuzzle(puzzle_key)) return false;
    // The count has to be read after the addition: NotifyAchievement() looks for a goal equal to
    // it, and an earlier reading would lack the new entry.
    NotifyAchievement(kPM_ACHIEVEMENT_PERFECT_PUZZLE, GetPerfectPuzzleNum());
    return true;
}

bool DataController::AddToHiddenPuzzle(const char* puzzle_key) {
    User* user = model_ ? model_->user() : nullptr;
    if (!user || !user->AddToHiddenPuzzle(puzzle_key)) return false;
    NotifyAchievement(kPM_ACHIEVEMENT_HIDDEN_PUZZLE, GetFindHiddenPuzzleNum());
    return true;
}

bool DataController::AddToPerfectQuestion(const char* question_key) {
    User* user = model_ ? model_->user() : nullptr;
    if (!user || !user->AddToPerfectQuestion(question_key)) return false;
    NotifyAchievement(kPM_ACHIEVEMENT_PERFECT_QUESTION, GetPerfectQuestionNum());
    return true;
}

bool DataController::AddToHiddenScript(const char* script_key) {
    User* user = model_ ? model_->user() : nullptr;
    if (!user || !user->AddToHiddenScript(script_key)) return false;
    NotifyAchievement(kPM_ACHIEVEMENT_HIDDEN_SCRIPT, GetFindHiddenScriptNum());
    return true;
}

// ---- the goal check

void DataController::NotifyAchievement(unsigned int category, unsigned int count) {
    User* user = model_ ? model_->user() : nullptr;
    // Category 4, for example, asks for the record "acvm_4".
    const std::string key = "acvm_" + std::to_string(category);
    auto* achievement =
        model_ ? engine::as<AchievementStatic>(model_->FindStaticDataBySystemKey("achievements", key.c_str()))
               : nullptr;
    // Without its record or goals a category announces nothing.
    if (!user || !achievement || !achievement->goal_num()) return;

    engine::Array* goals = achievement->goal_num();
    // Zero-based position of the goal just reached, or -1 for none. It is compared with the user's
    // grade for the category below: at grade 2, positions 0 and 1 stay silent and position 2 is
    // announced.
    int index = -1;
    for (std::size_t i = 0; i < goals->count(); ++i) {
        const auto* goal = engine::as<engine::Integer>(goals->objectAtIndex(i));
        // Equality, not "at least": with goals 5, 10 and 20 a count of 10 gives position 1, while
        // 11 gives none and stays silent. Both sides are widened so that a negative goal cannot
        // equal a large unsigned count.
        if (goal && static_cast<long long>(goal->getValue()) == static_cast<long long>(count)) {
            index = static_cast<int>(i);
            break;
        }
    }
    // Only a count equal to a goal the board has not granted yet is news.
    if (index < 0 || index < user->GetAchievementGradeByCategory(static_cast<int>(category))) return;

    const std::string title = achievement->GetName();
    // The final goal has a text of its own without a number. Earlier goals pass their one-based
    // position, so the second of three goals passes "2".
    const bool last_goal = static_cast<std::size_t>(index) + 1 == goals->count();
    std::string message;
    if (locale_manager_) {
        message = last_goal
                      ? locale_manager_->LocaledStr(nullptr, "acvm_comp")
                      : locale_manager_->LocaledStr(nullptr, "acvm_med_comp", std::to_string(index + 1));
    } else {
        // Without a locale manager the banner shows the bare text key instead of being dropped.
        message = last_goal ? "acvm_comp" : "acvm_med_comp";
    }
    // Observers learn only that an achievement is new; its title, message and image go to the
    // banner alone.
    engine::NotificationCenter::shared().postNotification(kNewInAchievement);
    // The image is chosen by the same one-based position as the message: position 0 asks for image
    // 1.
    VeltoNotificator::SharedNotificator()->AddNotification(
        title.c_str(), message.c_str(), achievement->GetNotiImage(index + 1), kBannerValue, true, true);
}

// Searches by the category stored in each record, where NotifyAchievement() builds the record's
// key from the number. The answer is null when no record matches.
AchievementStatic* DataController::GetAchievementStaticByCategory(int category) {
    engine::Dictionary* achievements = model_ ? model_->GetStaticDataDicByParentKey("achievements") : nullptr;
    AchievementStatic* found = nullptr;
    if (!achievements) return nullptr;
    achievements->forEachConst([&](const std::string&, engine::Ref* record) {
        auto* achievement = engine::as<AchievementStatic>(record);
        // The walk goes on after a match, so the test of found keeps the first one; if two records
        // shared a category, the dictionary's order would decide.
        if (!found && achievement && achievement->category() == category) found = achievement;
    });
    return found;
}
