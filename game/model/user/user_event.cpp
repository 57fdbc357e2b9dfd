/*
 * Holds the saved progress of an event as three plain values and the entity id of its first
 * action. A record is filled either from its save entry or from its static event, in both cases
 * through setters with sync off. The action is held by id, not by pointer, so GetAction looks it
 * up in the model at each call. Source key, type, mode and the two flags are not saved here but
 * read from the static event on demand.
 */
#include "model/user/user_event.h"

#include <string>

#include "model/static/event_static.h"
#include "model/user/user_action.h"
#include "model/user/user_record_support.h"

const char* const UserEvent::kKind = "user_events";

namespace {

const char* const kSourcePath = "model/user/user_event";

const std::string kIsCompleted = "is_completed";
const std::string kCheckNum = "check_num";
const std::string kUserAction = "user_action";

}  // namespace

UserEvent::~UserEvent() = default;

const std::vector<std::string>& UserEvent::SaveKeys() const {
    // Built on the first call and shared by all events, so the returned reference stays valid. The
    // names must match the three keys that MakeObjectToDic writes and UnMarshall reads.
    static const std::vector<std::string> keys = SaveKeysWith({"is_completed", "check_num", "user_action"});
    return keys;
}

// ---- life cycle

engine::Dictionary* UserEvent::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutFlag(dic, kIsCompleted, is_completed());
    user_record::PutInt(dic, kCheckNum, check_num());
    user_record::PutText(dic, kUserAction, user_action());
    return dic;
}

void UserEvent::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // Each member is set only when its read reports a value; a key that is absent leaves the
    // member as it was.
    bool completed = false;
    if (user_record::ReadFlag(data, kIsCompleted, owner, &completed)) set_is_completed(completed, false);
    int count = 0;
    if (record_value::ReadInt(data, kCheckNum, owner, &count)) set_check_num(count, false);
    if (const char* action = record_value::ReadText(data, kUserAction, owner)) set_user_action(action, false);
    // No sync: the entry read stays the record's save entry until the
    // record changes (it holds no list and reads back the same).
}

void UserEvent::UnMarshallWithStaticData() {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!event || !model) return;
    // Set before the action is looked up, so an event whose action cannot be made still has its
    // countdown. A static value of 3 reaches 0 after three calls of Check.
    set_check_num(event->check_num(), false);
    // Made afresh even when a record of the key exists: a mission made again
    // gives its events new first actions.
    AbstractUserData* action = event->action_key() ? model->LoadUserDataByParentKeyBySystemKey(
                                                         UserAction::kKind, event->action_key())
                                                   : nullptr;
    // Null covers two cases, a static event without an action key and an action that could not be
    // made; both count as a failed check.
    if (!action) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    set_user_action(action->entity_id(), false);
}

void UserEvent::Sync() {
    user_record::SyncToStorage(kKind, this, kSourcePath);
}

void UserEvent::Delete() {
    // The action must go first: its id is read from user_action_, which is cleared below. The
    // setters run with sync off so that one Sync covers all three changes.
    if (user_action_.filled()) {
        if (ModelManager* model = PM_MODEL(kSourcePath))
            model->RemoveUserDataByParentKeyByEntityId(UserAction::kKind, user_action());
    }
    set_check_num(0, false);
    set_is_completed(false, false);
    set_user_action(nullptr, false);
    Sync();
}

// ---- members

void UserEvent::set_check_num(int check_num, bool sync) {
    check_num_ = check_num;
    if (sync) Sync();
}

void UserEvent::set_is_completed(bool completed, bool sync) {
    is_completed_ = completed;
    if (sync) Sync();
}

void UserEvent::set_user_action(const char* entity_id, bool sync) {
    user_action_.set(entity_id);
    if (sync) Sync();
}

// ---- the static event

const char* UserEvent::GetSourceKey() const {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    return event ? event->source_key() : nullptr;
}

int UserEvent::GetType() const {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    // 0 lies outside EventBehaviorType, whose values run from 1 to 5, so an event without its
    // static record matches no type.
    return event ? event->type() : 0;
}

int UserEvent::GetMode() const {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    return event ? event->mode() : 0;
}

bool UserEvent::GetRequired() const {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    // False also stands for a missing static event; a caller for whom that differs from "optional"
    // has to test static_data() first, as UserMission does.
    return event && event->required();
}

bool UserEvent::GetRepeat() const {
    const EventStatic* event = PM_STATIC_OF(EventStatic, kSourcePath);
    return event && event->repeat();
}

// ---- operations

UserAction* UserEvent::GetAction() {
    // The result is not used: the line is there for its check, and the lookup goes on without the
    // static event.
    PM_STATIC_OF(EventStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!model) return nullptr;
    auto* action =
        engine::as<UserAction>(model->FindUserDataByParentKeyByEntityId(UserAction::kKind, user_action()));
    // This makes GetAction more than a getter: each call that finds the action writes to it and
    // syncs it.
    if (action) action->set_trigger_event_id(entity_id(), true);
    return action;
}

void UserEvent::Check() {
    // There is no floor: 1 becomes 0, and a further call gives -1. The completed flag is left
    // alone.
    set_check_num(check_num() - 1, true);
}
