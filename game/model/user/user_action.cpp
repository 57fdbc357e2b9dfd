/*
 * Makes and links the records of an action chain and keeps the answers to question actions.
 * Looking up an action key finds its record or makes one, and making one sends the static next key
 * back into the same look-up, so a chain is built depth first and linked from its end. As the
 * chain is played, GetNextAction moves the carried trigger event from record to record. Links are
 * entity ids rather than pointers, so each step looks its record up in the model again.
 */
#include "model/user/user_action.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/static/action_static.h"
#include "model/static/question_static.h"
#include "model/user/User.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_mission.h"
#include "model/user/user_record_support.h"

const char* const UserAction::kKind = "user_actions";

namespace {

const char* const kSourcePath = "model/user/user_action";

// These texts must match the names in SaveKeys, since the model logs entry members that are not
// listed there.
const std::string kTriggerEventId = "trigger_event_id";
const std::string kNextAction = "next_action";
const std::string kCorrectByOnce = "correct_by_once";
const std::string kLastOrder = "last_order";

// Keys of the actions whose chains are being made right now, outermost
// first: making one makes the rest of its chain depth first.
std::vector<std::string>& ChainInMaking() {
    static std::vector<std::string> keys;
    return keys;
}

}  // namespace

UserAction::~UserAction() = default;

const std::vector<std::string>& UserAction::SaveKeys() const {
    static const std::vector<std::string> keys =
        SaveKeysWith({"trigger_event_id", "next_action", "correct_by_once", "last_order"});
    return keys;
}

UserAction* UserAction::FindUserActionByActionKey(const char* action_key) {
    if (!action_key || !*action_key) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!model) return nullptr;
    // A record that exists is returned as it is and is not listed in the mission a second time.
    if (AbstractUserData* found = model->FindUserDataByParentKeyBySystemKey(kKind, action_key))
        return engine::as<UserAction>(found);
    auto* action = engine::as<UserAction>(model->LoadUserDataByParentKeyBySystemKey(kKind, action_key));
    User* user = model->user();
    auto* episode = user ? engine::as<UserEpisode>(user->GetCurEpisode()) : nullptr;
    UserMission* mission = episode ? episode->GetCurUserMission() : nullptr;
    // Without a current mission a new record is still returned, just not listed in one.
    if (!action || !mission) {
        PM_FAILED_CHECK(kSourcePath);
        return action;
    }
    // The load above has already made the rest of the chain, so for a new chain A, B, C the
    // mission receives C, then B, then A.
    mission->AddActionEntityId(action->entity_id());
    return action;
}

// ---- life cycle

engine::Dictionary* UserAction::MakeObjectToDic() {
    // The base makes the dictionary and writes the id and the key first; the caller of this method
    // takes over its release.
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutText(dic, kTriggerEventId, trigger_event_id());
    user_record::PutText(dic, kNextAction, next_action());
    user_record::PutFlag(dic, kCorrectByOnce, correct_by_once());
    user_record::PutInt(dic, kLastOrder, last_order());
    return dic;
}

void UserAction::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // A missing member leaves its field alone, so a new record keeps its defaults, such as -1 for
    // last_order.
    if (const char* text = record_value::ReadText(data, kTriggerEventId, owner))
        set_trigger_event_id(text, false);
    if (const char* text = record_value::ReadText(data, kNextAction, owner)) set_next_action(text, false);
    bool correct = false;
    if (user_record::ReadFlag(data, kCorrectByOnce, owner, &correct)) set_correct_by_once(correct, false);
    int order = 0;
    if (record_value::ReadInt(data, kLastOrder, owner, &order)) set_last_order(order, false);
    // No sync: the entry read stays the record's save entry until the
    // record changes. It holds no list the record could change in place,
    // and it reads back the same; the thousands of actions of a long game
    // are not all written out again at every start.
}

void UserAction::UnMarshallWithStaticData() {
    const ActionStatic* action = PM_STATIC_OF(ActionStatic, kSourcePath);
    if (!action) return;
    const char* next_key = action->next_action();
    // No next key marks the end of the chain: next_action stays null, which GetNextAction reads as
    // the end.
    if (!next_key || !*next_key) return;
    std::vector<std::string>& making = ChainInMaking();
    // The own key goes in before the search, so an action that names itself is caught too. With A
    // leading to B and B back to A, the list is A, B while B is made; B finds A in it and gets no
    // link, and A then links to B.
    making.emplace_back(system_key());
    const bool loops = std::find(making.begin(), making.end(), next_key) != making.end();
    UserAction* next = loops ? nullptr : FindUserActionByActionKey(next_key);
    // Nested calls remove what they added, so the last key is this action's own again. It has to
    // go before the return below, or later chains would meet a stale key and be cut.
    making.pop_back();
    if (loops) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (next) set_next_action(next->entity_id(), true);
}

void UserAction::Sync() {
    user_record::SyncToStorage(kKind, this, kSourcePath);
}

// ---- members

void UserAction::set_correct_by_once(bool correct, bool sync) {
    correct_by_once_ = correct;
    if (sync) Sync();
}

void UserAction::set_last_order(int order, bool sync) {
    last_order_ = order;
    if (sync) Sync();
}

void UserAction::set_trigger_event_id(const char* entity_id, bool sync) {
    trigger_event_id_.set(entity_id);
    if (sync) Sync();
}

void UserAction::set_next_action(const char* entity_id, bool sync) {
    next_action_.set(entity_id);
    if (sync) Sync();
}

// ---- the static action

int UserAction::GetType() const {
    const ActionStatic* action = PM_STATIC_OF(ActionStatic, kSourcePath);
    // The 0 given without a static record differs from kQuestionType, so such an action is not
    // treated as a question.
    return action ? action->type() : 0;
}

const char* UserAction::GetTargetKey() const {
    const ActionStatic* action = PM_STATIC_OF(ActionStatic, kSourcePath);
    return action ? action->target_key() : nullptr;
}

int UserAction::GetTargetValue() const {
    const ActionStatic* action = PM_STATIC_OF(ActionStatic, kSourcePath);
    return action ? action->target_value() : 0;
}

const char* UserAction::GetValueStr() const {
    const ActionStatic* action = PM_STATIC_OF(ActionStatic, kSourcePath);
    return action ? action->value_str() : nullptr;
}

// ---- the chain

UserEvent* UserAction::GetTriggerEvent() const {
    // A missing event record gives null without a failed check, unlike a missing next action in
    // GetNextAction.
    if (!trigger_event_id_.filled()) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<UserEvent>(
                       model->FindUserDataByParentKeyByEntityId(UserEvent::kKind, trigger_event_id()))
                 : nullptr;
}

UserAction* UserAction::GetNextAction() {
    if (!next_action_.filled()) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    auto* next = model
                     ? engine::as<UserAction>(model->FindUserDataByParentKeyByEntityId(kKind, next_action()))
                     : nullptr;
    if (!next) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // When the next action already carries an event, both records keep their own and nothing is
    // written.
    if (!next->trigger_event_id_.filled()) {
        // Copied before this record is cleared; the other order would hand over null.
        next->set_trigger_event_id(trigger_event_id(), true);
        set_trigger_event_id(nullptr, true);
    }
    return next;
}

bool UserAction::SelectQuestion(unsigned int index) {
    if (GetType() != kQuestionType) return false;
    ModelManager* model = PM_MODEL(kSourcePath);
    const char* key = GetTargetKey();
    const auto* question =
        model && key ? engine::as<QuestionStatic>(model->FindStaticDataBySystemKey("questions", key))
                     : nullptr;
    // A question that cannot be found counts as a wrong answer and is still recorded, so it uses
    // up the first try.
    if (!question) PM_FAILED_CHECK(kSourcePath);
    const bool right = question && question->IsCorrectByIndex(index);
    // Tested before last_order is stored, because -1 is the sole mark of a question not yet
    // answered. If index 2 is wrong and index 0 is right, answering 2 and then 0 leaves
    // correct_by_once false and last_order 0, while the second call returns true.
    if (last_order() == -1) set_correct_by_once(right, true);
    set_last_order(static_cast<int>(index), true);
    return right;
}

bool UserAction::IsCorrectByOnce() const {
    // The flag alone is not enough: a loaded entry can hold it without a last_order, which then
    // stays -1.
    return GetType() == kQuestionType && last_order() != -1 && correct_by_once();
}
