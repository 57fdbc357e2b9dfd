/*
 * Ties a mission to the events and actions that belong to it, by two lists of entity ids. The
 * records themselves live in the model, and each operation looks them up there by id. Events are
 * listed from the static mission at the start or added by key later; actions are appended as they
 * come. Whether the mission is done is worked out from the listed events at each call of
 * IsCompleted and is not stored. Delete takes the listed records with it.
 */
#include "model/user/user_mission.h"

#include <string>

#include "model/static/mission_static.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_record_support.h"

const char* const UserMission::kKind = "user_missions";

namespace {

const char* const kSourcePath = "model/user/user_mission";

const std::string kUserEvents = "user_events";
const std::string kUserActions = "user_actions";

using user_record::TextOf;

}  // namespace

UserMission::~UserMission() = default;

const std::vector<std::string>& UserMission::SaveKeys() const {
    // Built once and shared by all missions; the names must match the keys used in MakeObjectToDic
    // and UnMarshall.
    static const std::vector<std::string> keys = SaveKeysWith({"user_events", "user_actions"});
    return keys;
}

// ---- life cycle

void UserMission::LoadContainer() {
    // Both lists must exist before ids are added: AddActionEntityId and
    // AddEventEntityIdToUserEventsBySystemKey fail their check on a null list.
    user_events_ = user_record::NewArray();
    user_actions_ = user_record::NewArray();
}

engine::Dictionary* UserMission::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    // The array itself goes into the entry, where UserPlace puts a copy. A later append to the
    // list therefore shows in the entry without another sync.
    user_record::PutArray(dic, kUserEvents, user_events());
    user_record::PutArray(dic, kUserActions, user_actions());
    return dic;
}

void UserMission::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // The setter takes its own reference to the copy before the temporary that holds it ends with
    // the statement. A list absent from the entry leaves the member as it was.
    if (const auto* saved = record_value::Read<engine::Array>(data, kUserEvents, owner))
        set_user_events(user_record::CopyList<engine::String>(saved, kUserEvents, owner).get(), false);
    if (const auto* saved = record_value::Read<engine::Array>(data, kUserActions, owner))
        set_user_actions(user_record::CopyList<engine::String>(saved, kUserActions, owner).get(), false);
    // The save entry must hold the record's own lists, not the copies read
    // here, or actions listed after this start would never reach the file.
    Sync();
}

void UserMission::UnMarshallWithStaticData() {
    const MissionStatic* mission = PM_STATIC_OF(MissionStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!mission || !model) return;
    // The fill below needs an array to write into, so one is made if LoadContainer has not run or
    // the list was dropped.
    if (!user_events_) user_events_ = user_record::NewArray();
    model->FillEntityIdsByUserParentBySystemKeys(user_events(), UserEvent::kKind, mission->events());
}

void UserMission::Sync() {
    user_record::SyncToStorage(kKind, this, kSourcePath);
}

void UserMission::Delete() {
    // The records are removed while the lists still hold their ids; emptying the lists first would
    // leave nothing to remove by.
    if (ModelManager* model = PM_MODEL(kSourcePath)) {
        // Each walks its own copy of the ids: an event's Delete removes its
        // first action.
        model->RemoveUserDataByParentKeyByEntityIds(UserEvent::kKind, user_events());
        model->RemoveUserDataByParentKeyByEntityIds(UserAction::kKind, user_actions());
    }
    // The save entry may share these arrays, so they are emptied before they are let go. Dropping
    // the references alone would leave the ids in the entry's arrays.
    if (user_events_) user_events_->removeAllObjects();
    if (user_actions_) user_actions_->removeAllObjects();
    set_user_events(nullptr, false);
    set_user_actions(nullptr, false);
    Sync();
}

// ---- members

void UserMission::SetList(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync) {
    // Handing back the array already held skips the sync too, even with sync true. After changing
    // a list in place, call Sync directly.
    if (member.get() == value) return;
    member = value;
    if (sync) Sync();
}

void UserMission::set_user_events(engine::Array* ids, bool sync) {
    SetList(user_events_, ids, sync);
}

void UserMission::set_user_actions(engine::Array* ids, bool sync) {
    SetList(user_actions_, ids, sync);
}

// ---- operations

bool UserMission::IsCompleted() const {
    const MissionStatic* mission = PM_STATIC_OF(MissionStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    // Without its static record the mission cannot tell; it stays open.
    if (!mission || !model) return false;
    const engine::Array* events = user_events();
    const std::size_t listed = events ? events->count() : 0;
    // Too few listed events means not complete, whatever their state: with an event count of 3 and
    // 2 ids listed, the answer is false before any event is looked up.
    if (listed < mission->event_count()) return false;
    // Reached without a list only when the event count is 0, so there is nothing left to wait for.
    if (!events) return true;
    for (engine::Ref* id : *events) {
        const auto* event =
            engine::as<UserEvent>(model->FindUserDataByParentKeyByEntityId(UserEvent::kKind, TextOf(id)));
        // An id with no record, or an event without static data, does not hold the mission open.
        // With three listed events, two required and completed and one optional and open, the
        // result is true.
        if (event && event->static_data() && event->GetRequired() && !event->is_completed()) return false;
    }
    return true;
}

void UserMission::SaveRemainEvents() const {
    ModelManager* model = PM_MODEL(kSourcePath);
    User* user = model ? model->user() : nullptr;
    // A missing model, user or current episode all end as a null episode, so one check covers
    // them.
    auto* episode = user ? engine::as<UserEpisode>(user->GetCurEpisode()) : nullptr;
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!user_events()) return;
    for (engine::Ref* id : *user_events()) {
        const auto* event =
            engine::as<UserEvent>(model->FindUserDataByParentKeyByEntityId(UserEvent::kKind, TextOf(id)));
        // static_data() is tested first because GetRequired also gives false without it, and such
        // an event would pass for an optional one. Only the id is handed over; this mission goes
        // on listing the event.
        if (event && event->static_data() && !event->GetRequired() && !event->is_completed())
            episode->AddUserEventEntityId(event->entity_id());
    }
}

const char* UserMission::GetNextMissonKey() const {
    const MissionStatic* mission = PM_STATIC_OF(MissionStatic, kSourcePath);
    const engine::Array* next = mission ? mission->next_missions() : nullptr;
    // Later keys in the list are ignored, and an empty list gives null just as a missing one does.
    return next && !next->empty() ? TextOf(next->objectAtIndex(0)) : nullptr;
}

UserMission* UserMission::GetNextMission() const {
    const char* key = GetNextMissonKey();
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!key || !model) return nullptr;
    // This loads a record instead of finding one, so a repeated call starts the next mission
    // afresh. Use GetNextMissonKey to ask whether there is one.
    return engine::as<UserMission>(model->LoadUserDataByParentKeyBySystemKey(kKind, key));
}

bool UserMission::IsAuto() const {
    const MissionStatic* mission = PM_STATIC_OF(MissionStatic, kSourcePath);
    return mission && mission->is_auto();
}

unsigned UserMission::GetEventCount() const {
    const MissionStatic* mission = PM_STATIC_OF(MissionStatic, kSourcePath);
    // The static number, which can differ from the length of user_events() once events are added
    // by key.
    return mission ? mission->event_count() : 0;
}

void UserMission::AddEventEntityIdToUserEventsBySystemKey(const char* key) {
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!model) return;
    if (!user_events()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The list is changed in place and no setter runs, hence the Sync that follows; it runs even
    // when the event was already listed.
    model->AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(user_events(), UserEvent::kKind, key);
    Sync();
}

void UserMission::AddActionEntityId(const char* entity_id) {
    if (!entity_id || !*entity_id) return;
    if (!user_actions()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The list holds engine objects, so the text is wrapped in a new string. The array must stay
    // the one in the save entry for this append to be saved without a sync.
    user_actions()->addObject(engine::String::create(entity_id));
}
