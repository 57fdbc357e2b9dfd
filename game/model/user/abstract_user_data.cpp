/*
 * Builds a record from a save entry or a static key and holds the text rules for entity ids. Both
 * init methods keep one order: containers, static link, id, then members, because a computed id
 * needs the static record's key and SaveOwner names the record by its id. Two kind tables decide
 * whether an id is just the key or also carries the current episode key, read at the moment of the
 * call. The hooks with empty bodies let a record class override just the steps it needs.
 */
#include "model/user/abstract_user_data.h"

#include <cstring>

#include "engine/base/Values.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/abstract_static_data.h"
#include "model/user/episode_dependent_user_data.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "model/user/abstract_user_data";
const char* const kEntityIdSuffix = "entity_id";

const char* const kPlayerWideKinds[] = {"users", "user_episodes", "user_characters", "user_puzzles"};
// A kind in neither table fails the check in GetEntityId and never fits in EntityIdFits, so a new
// kind needs an entry in one of them.
const char* const kEpisodeKinds[] = {"user_missions", "user_events", "user_actions",
                                     "user_places",   "user_items",  "user_notes"};

// Compares the text, not the pointers; kind must not be null, which the callers test first.
template <std::size_t N>
bool IsOneOf(const char* kind, const char* const (&kinds)[N]) {
    for (const char* k : kinds)
        if (std::strcmp(kind, k) == 0) return true;
    return false;
}

}  // namespace

AbstractUserData::~AbstractUserData() = default;

const char* AbstractUserData::system_key() const {
    return static_data_ ? static_data_->system_key() : nullptr;
}

engine::Dictionary* AbstractUserData::MakeObjectToDic() {
    static const std::string kEntityId = "entity_id";
    static const std::string kSystemKey = "system_key";
    auto* dic = new engine::Dictionary;
    // Every record is written at every sync: no autorelease per member.
    if (entity_id())
        dic->setObject(engine::RefPtr<engine::String>::adopt(new engine::String(entity_id())).get(),
                       kEntityId);
    // The base initByData fails its check on an entry without this member, so a record with no
    // static record needs its own reading, as User has.
    if (system_key())
        dic->setObject(engine::RefPtr<engine::String>::adopt(new engine::String(system_key())).get(),
                       kSystemKey);
    return dic;
}

void AbstractUserData::UpdateUserDataFromStaticData() {}
void AbstractUserData::Delete() {}
void AbstractUserData::UnMarshall(engine::Dictionary*) {}
void AbstractUserData::UnMarshallWithStaticData() {}
void AbstractUserData::Sync() {}
void AbstractUserData::LoadContainer() {}

// The saved id wins over the computed one, so a per-episode record loaded while another episode is
// current keeps the id it was saved under.
void AbstractUserData::LoadEntityId(engine::Dictionary* data) {
    if (data) {
        static const std::string kEntityId = "entity_id";
        set_entity_id(record_value::ReadText(data, kEntityId, SaveOwner("")));
        return;
    }
    const std::string id = GetEntityId();
    // An id that could not be formed is stored as null, so MakeObjectToDic leaves the member out
    // instead of writing an empty one.
    set_entity_id(id.empty() ? nullptr : id.c_str());
}

std::string AbstractUserData::GetEntityId() {
    const char* key = system_key();
    if (!key) {
        PM_FAILED_CHECK(kSourcePath);
        return {};
    }
    return std::string(key) + "_" + kEntityIdSuffix;
}

// A failed check does not end the load: the record goes on without a static record and the result
// is still true.
bool AbstractUserData::initByData(engine::Dictionary* data) {
    LoadContainer();
    static const std::string kSystemKey = "system_key";
    const char* key = record_value::ReadText(data, kSystemKey, SaveOwner(""));
    if (!data || !key) {
        PM_FAILED_CHECK(kSourcePath);
    } else if (ModelManager* model = GameDataAccess::model()) {
        set_static_data(model->FindStaticDataBySystemKey(key));
    }
    LoadEntityId(data);
    UnMarshall(data);
    return true;
}

bool AbstractUserData::initBySystemKey(const char* system_key) {
    LoadContainer();
    if (!system_key) {
        PM_FAILED_CHECK(kSourcePath);
    } else if (ModelManager* model = GameDataAccess::model()) {
        set_static_data(model->FindStaticDataBySystemKey(system_key));
    }
    LoadEntityId(nullptr);
    // Runs last because an override may sync here, and the written entry needs the id set above.
    UnMarshallWithStaticData();
    return true;
}

const std::vector<std::string>& AbstractUserData::SaveKeys() const {
    static const std::vector<std::string> keys = SaveKeysWith({});
    return keys;
}

std::vector<std::string> AbstractUserData::SaveKeysWith(std::initializer_list<const char*> keys) {
    std::vector<std::string> all = {"entity_id", "system_key"};
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// For key "p1" own is 2 + 1 + 9 = 12. As a "user_items" id, "e1_p1_entity_id" (15 characters)
// fits, since index 15 - 12 - 1 = 2 holds "_"; "_p1_entity_id" (13) does not, its episode part
// being empty.
bool AbstractUserData::EntityIdFits(const char* kind, std::string_view entity_id, const char* system_key) {
    if (!kind || !system_key || !*system_key) return false;
    // "<key>_entity_id" at the end, without building it: run once per saved
    // record at start.
    const std::string_view key(system_key);
    const std::string_view suffix(kEntityIdSuffix);
    const std::size_t own = key.size() + 1 + suffix.size();
    // Keeps the unsigned subtraction below from wrapping, and makes tail long enough for the index
    // at key.size().
    if (entity_id.size() < own) return false;
    const std::string_view tail = entity_id.substr(entity_id.size() - own);
    if (tail.substr(0, key.size()) != key || tail[key.size()] != '_' || tail.substr(key.size() + 1) != suffix)
        return false;
    if (IsOneOf(kind, kPlayerWideKinds)) return entity_id.size() == own;
    if (!IsOneOf(kind, kEpisodeKinds)) return false;
    // An episode key, then "_" and the record's own part.
    return entity_id.size() > own + 1 && entity_id[entity_id.size() - own - 1] == '_';
}

bool AbstractUserData::IsEpisodeDependentKind(const char* kind) {
    return kind && IsOneOf(kind, kEpisodeKinds);
}

// Must form the same text as the virtual GetEntityId of the records, or a look-up by key would
// miss them. The text belongs to an autoreleased string, so a caller that keeps it has to copy it.
const char* AbstractUserData::GetEntityId(const char* kind, const char* system_key) {
    if (!kind || !system_key) {
        PM_FAILED_CHECK(kSourcePath);
        return "";
    }
    if (IsOneOf(kind, kPlayerWideKinds))
        return engine::String::create(std::string(system_key) + "_" + kEntityIdSuffix)->getCString();
    if (IsOneOf(kind, kEpisodeKinds)) {
        const char* episode = EpisodeDependentUserData::GetEpisodeKey();
        if (!episode || !*episode) {
            PM_FAILED_CHECK(kSourcePath);
            return "";
        }
        return engine::String::create(std::string(episode) + "_" + system_key + "_" + kEntityIdSuffix)
            ->getCString();
    }
    PM_FAILED_CHECK(kSourcePath);
    return "";
}

record_value::Owner AbstractUserData::SaveOwner(const char* kind) const {
    return record_value::Owner{"saved_user_data.json", kind, entity_id() ? entity_id() : ""};
}
