/*
 * Creates player records by kind name from a table that can be changed at run time. The
 * constructor fills kinds_ with the built-in kinds, RegisterKind adds to it or replaces a maker,
 * and both Make functions obtain a blank record from NewUserDataByParentKey before initialising it
 * from a dictionary or a system key.
 */
#include "factory/user_data_factory.h"

#include "model/user/User.h"
#include "model/user/abstract_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_character.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_note.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "factory/user_data_factory";

// The class is fixed at compile time, which lets records of different classes share the one Maker
// signature.
template <class T>
AbstractUserData* New() {
    return new T;
}

struct BuiltInKind {
    const char* kind;
    UserDataFactory::Maker maker;
};

// Every record kind of the save file with its record class.
const BuiltInKind kBuiltInKinds[] = {
    {User::kKind, &New<User>},
    {UserEpisode::kKind, &New<UserEpisode>},
    {UserMission::kKind, &New<UserMission>},
    {UserEvent::kKind, &New<UserEvent>},
    {UserAction::kKind, &New<UserAction>},
    {UserPlace::kKind, &New<UserPlace>},
    {UserItem::kKind, &New<UserItem>},
    {UserNote::kKind, &New<UserNote>},
    {UserPuzzle::kKind, &New<UserPuzzle>},
    {UserCharacter::kKind, &New<UserCharacter>},
};

}  // namespace

UserDataFactory::UserDataFactory() {
    for (const BuiltInKind& entry : kBuiltInKinds) kinds_.push_back(KindClass{entry.kind, entry.maker});
}

void UserDataFactory::RegisterKind(const char* kind, Maker maker) {
    if (!kind || !maker) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    for (KindClass& entry : kinds_) {
        if (entry.kind == kind) {
            // Replaced in place, so a kind keeps a single entry: registering UserItem::kKind again
            // leaves a fresh factory at ten kinds. Records made earlier keep their class.
            entry.maker = maker;
            return;
        }
    }
    kinds_.push_back(KindClass{kind, maker});
}

bool UserDataFactory::HasKind(const char* kind) const {
    if (!kind) return false;
    for (const KindClass& entry : kinds_)
        if (entry.kind == kind) return true;
    return false;
}

// The record comes back uninitialised, and the factory keeps no pointer to it. An unknown kind
// gives null, which the callers below pass on.
AbstractUserData* UserDataFactory::NewUserDataByParentKey(const char* kind) const {
    if (!kind) return nullptr;
    for (const KindClass& entry : kinds_)
        if (entry.kind == kind) return entry.maker();
    return nullptr;
}

AbstractUserData* UserDataFactory::MakeUserDataByParentKeyByData(const char* kind,
                                                                 engine::Dictionary* data) const {
    // A null argument is a failed check here, whereas an unknown kind is an ordinary null result.
    if (!kind || !data) PM_FAILED_CHECK(kSourcePath);
    AbstractUserData* record = NewUserDataByParentKey(kind);
    if (record) record->initByData(data);
    return record;
}

AbstractUserData* UserDataFactory::MakeUserDataByParentKeyBySystemKey(const char* kind,
                                                                      const char* system_key) const {
    // Missing or empty arguments give null without a failed check, and no record is created for
    // them.
    if (!kind || !*kind || !system_key || !*system_key) return nullptr;
    AbstractUserData* record = NewUserDataByParentKey(kind);
    if (record) record->initBySystemKey(system_key);
    return record;
}
