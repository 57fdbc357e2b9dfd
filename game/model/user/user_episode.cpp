/*
 * Holds one episode's progress as lists of entity ids plus the current position and completion
 * state, and turns ids into records through the model when asked. LoadContainer creates the lists
 * that later calls change in place; UnMarshall then restores a saved record, or
 * UnMarshallWithStaticData fills in places and puzzles. Setters called with sync true pass the
 * whole record to the save dictionary, while writing the file is a separate step taken by
 * GetFirstMission and DeleteSaveData. Lookups by key depend on the episode key shared through
 * EpisodeDependentUserData, so the right episode has to be current.
 */
#include "model/user/user_episode.h"

#include <ctime>
#include <string>

#include "factory/user_data_factory.h"
#include "model/static/episode_static.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_note.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "model/user/user_record_support.h"

const char* const UserEpisode::kKind = "user_episodes";

namespace {

const char* const kSourcePath = "model/user/user_episode";

const std::string kUserMissions = "user_missions";
const std::string kUserEvents = "user_events";
const std::string kUserPlaces = "user_places";
const std::string kUserItems = "user_items";
const std::string kUserNotes = "user_notes";
const std::string kUserPuzzles = "user_puzzles";
const std::string kCurMission = "cur_mission";
const std::string kCurAction = "cur_action";
const std::string kCurPlace = "cur_place";
const std::string kCurBgm = "cur_bgm";
const std::string kClearTime = "clear_time";
const std::string kIsComplete = "is_complete";
const std::string kIsLocked = "is_locked";

using user_record::TextOf;

}  // namespace

UserEpisode::~UserEpisode() = default;

const std::vector<std::string>& UserEpisode::SaveKeys() const {
    // These thirteen names repeat the key constants above. A new saved member needs its name here,
    // a line in MakeObjectToDic and a read in UnMarshall.
    static const std::vector<std::string> keys = SaveKeysWith(
        {"user_missions", "user_events", "user_places", "user_items", "user_notes", "user_puzzles",
         "cur_mission", "cur_action", "cur_place", "cur_bgm", "clear_time", "is_complete", "is_locked"});
    return keys;
}

// ---- life cycle

void UserEpisode::LoadContainer() {
    // Fresh arrays replace whatever the record held. Nothing is synced, so a stored entry keeps
    // its earlier copies until the next Sync.
    user_missions_ = user_record::NewArray();
    user_events_ = user_record::NewArray();
    user_places_ = user_record::NewArray();
    user_items_ = user_record::NewArray();
    user_notes_ = user_record::NewArray();
    user_puzzles_ = user_record::NewArray();
}

engine::Dictionary* UserEpisode::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutArrayCopy(dic, kUserMissions, user_missions());
    user_record::PutArrayCopy(dic, kUserEvents, user_events());
    user_record::PutArrayCopy(dic, kUserPlaces, user_places());
    user_record::PutArrayCopy(dic, kUserItems, user_items());
    user_record::PutArrayCopy(dic, kUserNotes, user_notes());
    user_record::PutArrayCopy(dic, kUserPuzzles, user_puzzles());
    user_record::PutText(dic, kCurMission, cur_mission());
    user_record::PutText(dic, kCurAction, cur_action());
    user_record::PutText(dic, kCurPlace, cur_place());
    user_record::PutText(dic, kCurBgm, cur_bgm());
    user_record::PutInt(dic, kClearTime, static_cast<int>(clear_time()));
    user_record::PutFlag(dic, kIsComplete, is_complete());
    user_record::PutFlag(dic, kIsLocked, is_locked());
    return dic;
}

void UserEpisode::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // Pairs a save key with the setter for its list, so that one loop handles all six. The list
    // setters are virtual, and a call through the member pointer still reaches an override.
    struct List {
        const std::string* key;
        void (UserEpisode::*setter)(engine::Array*, bool);
    };
    static const List kLists[] = {
        {&kUserMissions, &UserEpisode::set_user_missions}, {&kUserEvents, &UserEpisode::set_user_events},
        {&kUserPlaces, &UserEpisode::set_user_places},     {&kUserItems, &UserEpisode::set_user_items},
        {&kUserNotes, &UserEpisode::set_user_notes},       {&kUserPuzzles, &UserEpisode::set_user_puzzles},
    };
    // A key missing from the data leaves that list as it was. Each setter gets false for sync,
    // because a sync in the middle of reading would put a half-read record into the save
    // dictionary.
    for (const List& list : kLists) {
        if (const auto* saved = record_value::Read<engine::Array>(data, *list.key, owner))
            (this->*list.setter)(user_record::CopyList<engine::String>(saved, *list.key, owner).get(), false);
    }
    struct Text {
        const std::string* key;
        void (UserEpisode::*setter)(const char*, bool);
    };
    static const Text kTexts[] = {
        {&kCurMission, &UserEpisode::set_cur_mission},
        {&kCurAction, &UserEpisode::set_cur_action},
        {&kCurPlace, &UserEpisode::set_cur_place},
        {&kCurBgm, &UserEpisode::set_cur_bgm},
    };
    for (const Text& text : kTexts) {
        // The setter makes its own copy of the text, so the record does not depend on the
        // dictionary afterwards. A missing text leaves the present value in place rather than
        // clearing it.
        if (const char* value = record_value::ReadText(data, *text.key, owner))
            (this->*text.setter)(value, false);
    }
    int time = 0;
    if (record_value::ReadInt(data, kClearTime, owner, &time)) set_clear_time(time, false);
    // One variable serves both flags. It is used just when ReadFlag reports success, so a missing
    // is_locked cannot pick up the value read for is_complete.
    bool flag = false;
    if (user_record::ReadFlag(data, kIsComplete, owner, &flag)) set_is_complete(flag, false);
    if (user_record::ReadFlag(data, kIsLocked, owner, &flag)) set_is_locked(flag, false);
    Sync();
}

void UserEpisode::UnMarshallWithStaticData() {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    // Both are tested before the shared episode key is touched, so leaving here needs no
    // restoring.
    if (!episode || !model) return;
    // The per-episode records made below take this episode's ids.
    const char* current = EpisodeDependentUserData::GetEpisodeKey();
    // Null and empty are kept apart: a std::string cannot hold null, so had_key records whether
    // there was a key to put back. The text is copied because the old pointer need not stay valid
    // once the key is replaced.
    const bool had_key = current != nullptr;
    const std::string remembered = had_key ? current : "";
    EpisodeDependentUserData::SetEpisodeKey(system_key());
    model->FillEntityIdsByUserParentBySystemKeys(user_places(), UserPlace::kKind, episode->places());
    model->FillEntityIdsByUserParentBySystemKeys(user_puzzles(), UserPuzzle::kKind, episode->puzzles());
    // Puts the earlier key back, or null if there was none. A return added between the two
    // SetEpisodeKey calls would leave later per-episode lookups working on this episode.
    EpisodeDependentUserData::SetEpisodeKey(had_key ? remembered.c_str() : nullptr);
}

void UserEpisode::UpdateUserDataFromStaticData() {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!episode || !model) return;
    // Just the puzzle list is brought up to date; places and the other lists keep what they have.
    // Unlike UnMarshallWithStaticData, this leaves the current episode key as it finds it.
    model->UpdateEntityIdsByUserParentBySystemKeys(user_puzzles(), UserPuzzle::kKind, episode->puzzles());
}

void UserEpisode::Sync() {
    user_record::SyncToStorage(kKind, this, kSourcePath);
}

void UserEpisode::Delete() {
    // The position is cleared and synced before any record is removed, so the save entry does not
    // name a current mission, action or place that is already gone.
    set_cur_mission(nullptr, true);
    set_cur_action(nullptr, true);
    set_cur_place(nullptr, true);
    set_cur_bgm(nullptr, true);
    // Without a model the lists keep their ids, and the position and completion flag are still
    // cleared.
    if (ModelManager* model = PM_MODEL(kSourcePath)) {
        struct Listed {
            engine::Array* ids;
            const char* kind;
        };
        // Puzzles are left out on purpose of the restart: DeleteSaveData calls ResetPuzzles
        // afterwards, which needs their ids and records to still be there.
        const Listed kLists[] = {
            {user_missions(), UserMission::kKind}, {user_events(), UserEvent::kKind},
            {user_places(), UserPlace::kKind},     {user_items(), UserItem::kKind},
            {user_notes(), UserNote::kKind},
        };
        for (const Listed& list : kLists) {
            if (!list.ids) continue;
            // Walks its own copy of the ids: each record's Delete cascades.
            model->RemoveUserDataByParentKeyByEntityIds(list.kind, list.ids);
            // Emptied after the removal, since the ids are what names the records. The array
            // object itself stays, and FillPlaces later fills the same one.
            list.ids->removeAllObjects();
        }
    }
    // This sync also carries the emptied lists into the save dictionary, which holds copies that
    // removeAllObjects does not reach.
    set_is_complete(false, true);
}

// ---- members

void UserEpisode::SetList(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync) {
    // The same array means no sync either, even when one is asked for. Code that changes a list in
    // place therefore calls Sync itself, as AddUniqueBySystemKey does.
    if (member.get() == value) return;
    member = value;
    if (sync) Sync();
}

void UserEpisode::set_user_missions(engine::Array* ids, bool sync) {
    SetList(user_missions_, ids, sync);
}
void UserEpisode::set_user_events(engine::Array* ids, bool sync) {
    SetList(user_events_, ids, sync);
}
void UserEpisode::set_user_places(engine::Array* ids, bool sync) {
    SetList(user_places_, ids, sync);
}
void UserEpisode::set_user_items(engine::Array* ids, bool sync) {
    SetList(user_items_, ids, sync);
}
void UserEpisode::set_user_notes(engine::Array* ids, bool sync) {
    SetList(user_notes_, ids, sync);
}
void UserEpisode::set_user_puzzles(engine::Array* ids, bool sync) {
    SetList(user_puzzles_, ids, sync);
}

// The number, flag and text setters have no test for an equal value, so with sync true they sync
// even when nothing has changed.
void UserEpisode::set_clear_time(long time, bool sync) {
    clear_time_ = time;
    if (sync) Sync();
}
void UserEpisode::set_is_complete(bool complete, bool sync) {
    is_complete_ = complete;
    if (sync) Sync();
}
void UserEpisode::set_is_locked(bool locked, bool sync) {
    is_locked_ = locked;
    if (sync) Sync();
}

// The id is copied, which lets GetFirstMission pass the buffer of a local string.
void UserEpisode::set_cur_mission(const char* entity_id, bool sync) {
    cur_mission_.set(entity_id);
    if (sync) Sync();
}
void UserEpisode::set_cur_action(const char* entity_id, bool sync) {
    cur_action_.set(entity_id);
    if (sync) Sync();
}
void UserEpisode::set_cur_place(const char* entity_id, bool sync) {
    cur_place_.set(entity_id);
    if (sync) Sync();
}
void UserEpisode::set_cur_bgm(const char* name, bool sync) {
    cur_bgm_.set(name);
    if (sync) Sync();
}

// ---- the static episode

const char* UserEpisode::GetFirstMissionKey() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->first_mission() : nullptr;
}

const char* UserEpisode::GetFirstPlaceKey() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->first_place() : nullptr;
}

engine::Array* UserEpisode::GetSounds() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->sounds() : nullptr;
}

int UserEpisode::GetOrder() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->order() : 0;
}

const char* UserEpisode::GetHeadLine() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->GetHeadLine() : nullptr;
}

const char* UserEpisode::GetPictureName() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->GetPictureName() : nullptr;
}

const char* UserEpisode::GetArticle() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    return episode ? episode->article() : nullptr;
}

// Counts the puzzles of the static episode, not the record's own list: with 8 static puzzles and 3
// listed the answer is 8. GetCompletePuzzleNum gives the matching number of finished ones.
int UserEpisode::GetTotalPuzzleNum() const {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    const engine::Array* puzzles = episode ? episode->puzzles() : nullptr;
    return puzzles ? static_cast<int>(puzzles->count()) : 0;
}

// ---- queries

UserEpisode* UserEpisode::GetPreUserEpisode() const {
    ModelManager* model = PM_MODEL(kSourcePath);
    engine::Dictionary* episodes = model ? model->GetUserDataDicByParentKey(kKind) : nullptr;
    if (!episodes) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    const EpisodeStatic* own = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    if (!own) return nullptr;
    UserEpisode* previous = nullptr;
    // Every episode record is visited, as the dictionary is not searched by order. Records of
    // another type or without static data are skipped.
    episodes->forEachConst([&](const std::string&, engine::Ref* value) {
        auto* episode = engine::as<UserEpisode>(value);
        const auto* data = episode ? engine::as<EpisodeStatic>(episode->static_data()) : nullptr;
        // Only a gap of exactly one counts. An episode of order 3 finds the one of order 2; with
        // orders 1, 2 and 4, the last has no previous episode and IsOpen lets it through.
        if (data && data->order() + 1 == own->order()) previous = episode;
    });
    return previous;
}

bool UserEpisode::IsOpen() const {
    const UserEpisode* previous = GetPreUserEpisode();
    // The clear time is asked rather than is_complete because a restart resets the flag but keeps
    // the time, so replaying an episode does not close the next one. The is_locked flag plays no
    // part here.
    return !previous || previous->clear_time() != 0;
}

unsigned UserEpisode::GetScore() const {
    const engine::Array* puzzles = GetPuzzleList(true, true);
    // Also keeps the division below from having a zero divisor.
    if (!puzzles || puzzles->empty()) return 0;
    unsigned long total = 0;
    for (engine::Ref* record : *puzzles) {
        if (const auto* puzzle = engine::as<UserPuzzle>(record)) total += puzzle->score();
    }
    // The filter has already dropped entries that are not puzzles, so the count equals the number
    // of scores added. The division rounds down: 80, 90 and 95 add up to 265 and give 88.
    return static_cast<unsigned>(total / puzzles->count());
}

unsigned UserEpisode::GetCompletePuzzleNum() const {
    // The same filter as in GetScore, so this number is the divisor of the mean score.
    const engine::Array* puzzles = GetPuzzleList(true, true);
    return puzzles ? static_cast<unsigned>(puzzles->count()) : 0;
}

UserMission* UserEpisode::GetCurUserMission() const {
    // An unset mission is a normal state and is answered before the model is asked for.
    if (!cur_mission_.filled()) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<UserMission>(
                       model->FindUserDataByParentKeyByEntityId(UserMission::kKind, cur_mission()))
                 : nullptr;
}

UserMission* UserEpisode::GetFirstMission() {
    const char* key = GetFirstMissionKey();
    ModelManager* model = PM_MODEL(kSourcePath);
    // GetFirstMissionKey has already run the check for missing static data, so this leaves without
    // another one.
    if (!model || !static_data()) return nullptr;
    if (!key || !*key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // An existing record is returned as it is and the current mission is not changed, so calling
    // this in the middle of an episode does not send the player back to the start.
    if (AbstractUserData* found = model->FindUserDataByParentKeyBySystemKey(UserMission::kKind, key))
        return engine::as<UserMission>(found);
    UserDataFactory* factory = model->user_data_factory();
    if (!factory || !model->FindStaticDataBySystemKey(key)) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // Null without a failed check when the model reports the entry as unread; going on would save
    // a new record under the same key.
    if (model->IsUnreadEntry(UserMission::kKind, key)) return nullptr;
    // The new record's reference is taken over rather than added to, so the early return below
    // releases it.
    engine::RefPtr<AbstractUserData> made =
        engine::RefPtr<AbstractUserData>::adopt(factory->NewUserDataByParentKey(UserMission::kKind));
    auto* mission = engine::as<UserMission>(made.get());
    const std::string id = AbstractUserData::GetEntityId(UserMission::kKind, key);
    if (!mission || id.empty()) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // Current and registered before it is built: the action records that its
    // events' chains create are listed in the current mission.
    mission->set_entity_id(id.c_str());
    set_cur_mission(id.c_str(), true);
    model->SaveUserData(UserMission::kKind, mission);
    mission->initBySystemKey(key);
    // Saved a second time because the first save came before initBySystemKey had filled the
    // mission in. The file is written after this, so it gets the finished record.
    model->SaveUserData(UserMission::kKind, mission);
    user_record::SaveFile(kSourcePath);
    return mission;
}

UserMission* UserEpisode::GetNextUserMission() const {
    UserMission* mission = GetCurUserMission();
    return mission ? mission->GetNextMission() : nullptr;
}

UserPlace* UserEpisode::GetFirstPlace() {
    const char* key = GetFirstPlaceKey();
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!key || !model) return nullptr;
    auto* place = engine::as<UserPlace>(model->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, key));
    // Asking for the first place has a side effect: the place is unlocked and synced on each call.
    if (place) place->set_is_locked(false, true);
    return place;
}

UserPlace* UserEpisode::GetCurUserPlace() {
    // The fallback does not make the first place current. Until set_cur_place is called, each call
    // here repeats the lookup and the unlocking.
    if (!cur_place()) return GetFirstPlace();
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<UserPlace>(
                       model->FindUserDataByParentKeyByEntityId(UserPlace::kKind, cur_place()))
                 : nullptr;
}

UserAction* UserEpisode::GetCurAction() const {
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<UserAction>(
                       model->FindUserDataByParentKeyByEntityId(UserAction::kKind, cur_action()))
                 : nullptr;
}

engine::Array* UserEpisode::GetPlaceList() const {
    return user_record::RecordsOf<UserPlace>(user_places(), UserPlace::kKind);
}

engine::Array* UserEpisode::GetBagItemList() const {
    if (!user_items()) PM_FAILED_CHECK(kSourcePath);
    return user_record::RecordsOf<UserItem>(user_items(), UserItem::kKind);
}

engine::Array* UserEpisode::GetNoteList() const {
    if (!user_notes()) PM_FAILED_CHECK(kSourcePath);
    return user_record::RecordsOf<UserNote>(user_notes(), UserNote::kKind);
}

engine::Array* UserEpisode::GetPuzzleList(bool played_only, bool cleared_only) const {
    if (!user_puzzles()) PM_FAILED_CHECK(kSourcePath);
    // This is a new array of records, so removing from it leaves the episode's list of ids alone.
    engine::Array* puzzles = user_record::RecordsOf<UserPuzzle>(user_puzzles(), UserPuzzle::kKind);
    // Filtered from the back so that removal leaves the indexes still to
    // visit in place.
    for (std::size_t i = puzzles->count(); i-- > 0;) {
        const auto* puzzle = engine::as<UserPuzzle>(puzzles->objectAtIndex(i));
        // With (true, false) a puzzle that was played but not cleared stays; with (true, true) it
        // is dropped. With (false, false) nothing but entries of another type is removed.
        if (!puzzle || (played_only && !puzzle->IsPlayed()) || (cleared_only && !puzzle->is_cleared()))
            puzzles->removeObjectAtIndex(i);
    }
    return puzzles;
}

UserPlace* UserEpisode::GetUserPlaceBySystemKey(const char* key) const {
    if (!key || !user_places()) return nullptr;
    UserPlace* match = nullptr;
    for (engine::Ref* record : *GetPlaceList()) {
        auto* place = engine::as<UserPlace>(record);
        // The key is tested for null first because a std::string cannot be built from null. The
        // loop runs on after a match, so a later place with the same key replaces an earlier one.
        if (place && place->system_key() && std::string(place->system_key()) == key) match = place;
    }
    return match;
}

// ---- list changes

void UserEpisode::UnLockPlaceBySystemKey(const char* key) {
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!model || !key) return;
    auto* place = engine::as<UserPlace>(
        model->GetUserDataByEntityIDsByParentKeyBySystemKey(user_places(), UserPlace::kKind, key));
    // A key that no listed place has changes nothing and is not a failed check.
    if (place) place->set_is_locked(false, true);
}

void UserEpisode::AddUserMissionEntityId(const char* entity_id) {
    if (!entity_id || !user_missions()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The save entry's copy stays one id short until a later sync of this record, such as
    // set_cur_mission with sync true.
    user_missions()->addObject(engine::String::create(entity_id));
}

void UserEpisode::AddUserEventEntityId(const char* entity_id) {
    if (!entity_id || !user_events()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    user_events()->addObject(engine::String::create(entity_id));
}

void UserEpisode::AddUniqueBySystemKey(engine::Array* list, const char* kind, const char* key) {
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!list) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!model) return;
    model->AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(list, kind, key);
    // Needed because the save entry holds a copy of the list. It runs even when the key was
    // already listed and nothing was added.
    Sync();
}

AbstractUserData* UserEpisode::RemoveBySystemKey(engine::Array* list, const char* kind, const char* key) {
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!model || !list) return nullptr;
    // The id leaves the list while the record stays in the model, which is what lets the caller go
    // on using the returned pointer. The sync follows even if nothing was found.
    AbstractUserData* removed = model->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(list, kind, key);
    Sync();
    return removed;
}

UserEvent* UserEpisode::RemoveUserEventEntityIdBySystemKey(const char* key) {
    // A record of another type comes back as null, although its id has left the list by then.
    return engine::as<UserEvent>(RemoveBySystemKey(user_events(), UserEvent::kKind, key));
}

void UserEpisode::AddUserNoteEntityIdBySystemKey(const char* key) {
    AddUniqueBySystemKey(user_notes(), UserNote::kKind, key);
}

void UserEpisode::AddUserItemBySystemKey(const char* key) {
    AddUniqueBySystemKey(user_items(), UserItem::kKind, key);
}

void UserEpisode::AddUserPuzzleBySystemKey(const char* key) {
    AddUniqueBySystemKey(user_puzzles(), UserPuzzle::kKind, key);
}

UserNote* UserEpisode::RemoveUserNoteEntityIdBySystemKey(const char* key) {
    return engine::as<UserNote>(RemoveBySystemKey(user_notes(), UserNote::kKind, key));
}

UserItem* UserEpisode::RemoveUserItemBySystemKey(const char* key) {
    return engine::as<UserItem>(RemoveBySystemKey(user_items(), UserItem::kKind, key));
}

UserPuzzle* UserEpisode::RemoveUserPuzzleBySystemKey(const char* key) {
    return engine::as<UserPuzzle>(RemoveBySystemKey(user_puzzles(), UserPuzzle::kKind, key));
}

void UserEpisode::AddUserPuzzleByEntityId(const char* entity_id) {
    if (!entity_id || !user_puzzles()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // There is no test for duplicates, unlike in AddUserPuzzleBySystemKey: the same id added twice
    // is listed twice.
    user_puzzles()->addObject(engine::String::create(entity_id));
    Sync();
}

// ---- progress

void UserEpisode::SetToComplete() {
    // The time goes first, so no synced state says complete while the clear time is still 0. The
    // file is not written here.
    set_clear_time(static_cast<long>(std::time(nullptr)), true);
    set_is_complete(true, true);
}

void UserEpisode::FillPlaces() {
    const EpisodeStatic* episode = PM_STATIC_OF(EpisodeStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!episode || !model) return;
    // The shared episode key is not switched as it is in UnMarshallWithStaticData, so this episode
    // must already be the current one for the new places to get its ids.
    model->FillEntityIdsByUserParentBySystemKeys(user_places(), UserPlace::kKind, episode->places());
}

void UserEpisode::DeleteSaveData() {
    // Must come before FillPlaces, because the cascade removes every listed place and would take
    // the new ones with it.
    Delete();
    FillPlaces();
    ResetPuzzles();
    // Delete has already cleared the flag; the call still matters for its sync, which brings the
    // refilled place list into the save dictionary before the file is written.
    set_is_complete(false, true);
    user_record::SaveFile(kSourcePath);
}

void UserEpisode::ResetPuzzles() {
    // Both filters are off, so puzzles never played or not cleared are reset too. The episode's
    // own list of ids does not change.
    engine::Array* puzzles = GetPuzzleList(false, false);
    for (engine::Ref* record : *puzzles) {
        if (auto* puzzle = engine::as<UserPuzzle>(record)) puzzle->Reset();
    }
}
