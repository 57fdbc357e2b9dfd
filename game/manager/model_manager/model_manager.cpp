/*
 * Loads the static data and the save file into two dictionaries of records, each two levels deep
 * (category or kind, then key), and answers look-ups in them. init runs the loading steps in a
 * fixed order, because saved records are checked against the static ones and are read from the
 * storage's save dictionary. Later, SaveUserData puts a record into both the storage and the
 * record dictionary, and RemoveUserDataByParentKeyByEntityId takes it out of both. Other records
 * refer to save records by entity id, so the last part of the code keeps lists of such ids rather
 * than of pointers.
 */
#include "manager/model_manager/model_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "factory/static_data_factory.h"
#include "factory/user_data_factory.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/record_value_reader.h"
#include "model/static/abstract_static_data.h"
#include "model/user/User.h"
#include "model/user/abstract_user_data.h"
#include "model/user/episode_dependent_user_data.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "manager/model_manager/model_manager";
const char* const kStaticDataFile = "velto_data.json";
const char* const kSaveFile = "saved_user_data.json";
const std::string kEntityId = "entity_id";
const std::string kSystemKey = "system_key";
const std::string kValue = "value";

// Raw categories of the static data file: settings and the sound list, kept
// as read and never holding records.
bool IsRawCategory(const std::string& category) {
    return category == "general" || category == "sound_cache";
}

engine::RefPtr<engine::Dictionary> NewDictionary() {
    return engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
}

// Lets the overloads that take engine texts pass a null text on as a null C text.
const char* TextOf(const engine::String* text) {
    return text ? text->getCString() : nullptr;
}

// Two null keys do not match, so a record without a system key is not found by a search for one.
bool SameKey(const char* a, const char* b) {
    return a && b && StringUtil::isEqual(a, b);
}

// Keeps a record that leaves the model alive until the end of the frame:
// callers may still hold it.
void ReleaseAtEndOfFrame(engine::Ref* record) {
    // The retain is balanced by the autorelease: the record outlives its removal from the
    // dictionary and goes when the pool drains, unless someone else holds it.
    record->retain();
    record->autorelease();
}

}  // namespace

ModelManager::ModelManager() = default;
ModelManager::~ModelManager() = default;

void ModelManager::set_system_data_dic(engine::Dictionary* dic) {
    system_data_dic_ = dic;
    // The index and the remembered last hit are both derived from the old dictionary; kept, they
    // would go on answering with its records.
    static_index_.reset();
    last_static_key_.clear();
    last_static_ = nullptr;
}

User* ModelManager::user() const {
    return user_.get();
}
void ModelManager::set_user(User* user) {
    user_ = user;
}
StorageManager* ModelManager::storage() const {
    return storage_.get();
}
void ModelManager::set_storage(StorageManager* storage) {
    storage_ = storage;
}
UserDataFactory* ModelManager::user_data_factory() const {
    return user_data_factory_.get();
}
void ModelManager::set_user_data_factory(UserDataFactory* factory) {
    user_data_factory_ = factory;
}
StaticDataFactory* ModelManager::static_data_factory() const {
    return static_data_factory_.get();
}
void ModelManager::set_static_data_factory(StaticDataFactory* factory) {
    static_data_factory_ = factory;
}

// ---- loading

bool ModelManager::init() {
    // Records built below reach the model through the accessor.
    if (GameDataAccess::model() != this) GameDataAccess::set_model(this);
    // The order matters. Empty dictionaries come first so that later steps have something to fill,
    // and the factories must exist before saved entries are read. LoadUser follows LoadUserData so
    // that it can pick up a saved player, and the update from static data then covers the loaded
    // records and the player alike.
    LoadContainer();
    LoadFactory();
    LoadSystemData();
    LoadStorage();
    LoadUserData();
    LoadUser();
    UpdateUserDataFromStaticData();
    LoadAudioEngine();
    // No step reports a failure to this point, so the result is true even when the static data
    // could not be read.
    return true;
}

void ModelManager::LoadContainer() {
    set_system_data_dic(NewDictionary().get());
    set_user_data_dic(NewDictionary().get());
}

void ModelManager::LoadFactory() {
    // A factory set before init is kept, along with the kinds registered in it; a new one is made
    // just for an empty place.
    if (!user_data_factory_) user_data_factory_ = engine::RefPtr<UserDataFactory>::adopt(new UserDataFactory);
    if (!static_data_factory_)
        static_data_factory_ = engine::RefPtr<StaticDataFactory>::adopt(new StaticDataFactory);
}

void ModelManager::LoadSystemData() {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(kStaticDataFile);
    engine::log("full path = %s", path.c_str());
    auto* data = engine::as<engine::Dictionary>(StorageManager::LoadJsonData(path));
    if (!data) {
        // The game has no content then; the rest still loads.
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    set_system_data_dic(data);
    UnMarshallSystemData();
}

void ModelManager::UnMarshallSystemData() {
    // Built into new dictionaries in the file's order, so that every category
    // and every record keeps its place.
    engine::Dictionary* raw = system_data_dic();
    engine::RefPtr<engine::Dictionary> built = NewDictionary();
    raw->forEachConst([&](const std::string& category, engine::Ref* value) {
        StaticDataFactory::Maker maker = StaticDataFactory::MakerForCategory(category.c_str());
        // Without a maker the value is carried over as it was read. BuildStaticIndex takes in
        // nothing but static records, so such a value adds nothing to the index.
        if (!maker) {
            built->setObject(value, category);
            return;
        }
        auto* members = engine::as<engine::Dictionary>(value);
        // A category that should hold records but is not an object is left out altogether; further
        // down, a member that is not an object costs only itself.
        if (!members) {
            record_value::LogWrongKind({kStaticDataFile, "", ""}, category, "an object");
            return;
        }
        engine::RefPtr<engine::Dictionary> records = NewDictionary();
        members->forEachConst([&](const std::string& key, engine::Ref* member) {
            auto* record_data = engine::as<engine::Dictionary>(member);
            if (!record_data) {
                record_value::LogWrongKind({kStaticDataFile, category.c_str(), ""}, key, "an object");
                return;
            }
            // adopt takes over the new record's first reference. Once the dictionary holds the
            // record, the local reference can end with the lambda.
            engine::RefPtr<AbstractStaticData> record = engine::RefPtr<AbstractStaticData>::adopt(
                StaticDataFactory::Make(maker, category.c_str(), record_data));
            records->setObject(record.get(), key);
        });
        built->setObject(records.get(), category);
    });
    // Swapped in when complete. A look-up made while the records are being built still meets the
    // raw data and finds no record, and an index built meanwhile is dropped by the setter. raw
    // must not be used after this line.
    set_system_data_dic(built.get());
}

void ModelManager::LoadStorage() {
    engine::RefPtr<StorageManager> storage = engine::RefPtr<StorageManager>::adopt(new StorageManager);
    // Stored before its init: building the default save registers records
    // through this model, which reaches the storage.
    set_storage(storage.get());
    storage->initWithModelManager(this);
}

void ModelManager::LoadUserData() {
    engine::Dictionary* save = storage_ ? storage_->save_data() : nullptr;
    if (!save) return;
    // Records sync themselves into the save dictionary while they are read,
    // which changes the dictionaries being walked: walk snapshots of keys.
    for (const std::string& kind : save->allKeys()) {
        auto* entries = engine::as<engine::Dictionary>(save->objectForKey(kind));
        if (!entries) {
            record_value::LogWrongKind({kSaveFile, "", ""}, kind, "an object");
            continue;
        }
        // Asked once for the whole kind, so that one log line covers all its entries.
        if (!user_data_factory_->HasKind(kind.c_str())) {
            engine::log("%s: no record class for \"%s\"; its %zu entries stay as saved", kSaveFile,
                        kind.c_str(), entries->count());
            continue;
        }
        // Gathered over all entries of the kind and logged once after them, instead of once for
        // each record.
        UnknownMembers unknown;
        for (const std::string& key : entries->allKeys()) {
            auto* entry = engine::as<engine::Dictionary>(entries->objectForKey(key));
            if (!entry) {
                KeepUnread(kind.c_str(), key, "the entry is not an object");
                continue;
            }
            // Passing the key marks this as an entry of the file, so that a refusal also registers
            // it as unread.
            AbstractUserData* record = LoadSavedEntry(kind.c_str(), &key, entry);
            // If the key still leads to the same dictionary object, the members the class does not
            // know are still in the save. If reading the record put another dictionary in its
            // place, they have left it. A refused entry gives null and is not examined.
            if (record) NoteUnknownMembers(record, entry, entries->objectForKey(key) == entry, &unknown);
        }
        LogUnknownMembers(kind.c_str(), unknown);
    }
}

// Logs the reason and marks the entry in the storage. IsUnreadEntry asks for that mark before a
// new record is made, and LoadUser asks for it when no player could be loaded.
void ModelManager::KeepUnread(const char* kind, const std::string& key, const std::string& why) {
    engine::log("%s %s/%s: %s; the entry stays as saved and no new record replaces it", kSaveFile, kind,
                key.c_str(), why.c_str());
    storage_->KeepUnreadEntry(kind, key);
}

void ModelManager::NoteUnknownMembers(AbstractUserData* record, engine::Dictionary* entry, bool kept,
                                      UnknownMembers* unknown) const {
    // Entries are mostly written in the order of the class's keys: the
    // next expected key is tried first.
    const std::vector<std::string>& keys = record->SaveKeys();
    // Example: with the keys a, b, c and an entry holding a, c, x, a matches at once and next
    // becomes 1. c is not b, so the search finds it at 2 and next becomes 3. x is past the end and
    // not found, so it is unknown.
    std::size_t next = 0;
    entry->forEachConst([&](const std::string& member, engine::Ref*) {
        if (next < keys.size() && keys[next] == member) {
            ++next;
            return;
        }
        auto known = std::find(keys.begin(), keys.end(), member);
        if (known != keys.end()) {
            next = static_cast<std::size_t>(known - keys.begin()) + 1;
            return;
        }
        // A name is listed once for the kind, while the counters below grow with each record that
        // has it. LogUnknownMembers just tests the counters for zero.
        if (std::find(unknown->names.begin(), unknown->names.end(), member) == unknown->names.end())
            unknown->names.push_back(member);
        if (kept)
            ++unknown->kept;
        else
            ++unknown->dropped;
    });
}

void ModelManager::LogUnknownMembers(const char* kind, const UnknownMembers& unknown) const {
    if (unknown.names.empty()) return;
    std::string names;
    // The first name gets an opening quote and later ones a comma before it, so x and y become
    // "x", "y".
    for (const std::string& name : unknown.names) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    // A newer save read by this version: say what becomes of them.
    const char* fate = unknown.dropped == 0 ? "they stay in the file until their records are next saved"
                       : unknown.kept == 0  ? "they are left out of the save from now on"
                                            : "they leave the file as their records are saved";
    engine::log("%s %s: members this version does not read: %s; %s", kSaveFile, kind, names.c_str(), fate);
}

void ModelManager::LoadUser() {
    if (engine::Dictionary* users = GetUserDataDicByParentKey(User::kKind)) {
        const std::vector<std::string> ids = users->allKeys();
        // The first id in the dictionary's order is taken. A record there that is not a User gives
        // null, and a new player is made below.
        if (!ids.empty()) set_user(engine::as<User>(users->objectForKey(ids.front())));
    }
    // A user set before init also ends the step here when there is no saved one.
    if (user_) return;
    if (storage_ && storage_->IsUnreadEntry(User::kKind, User::kEntityId))
        engine::log(
            "%s: the saved player record could not be read and stays as saved; this run plays with a "
            "new player record that is not stored over it",
            kSaveFile);
    engine::RefPtr<User> player = engine::RefPtr<User>::adopt(new User);
    player->initByData(nullptr);
    set_user(player.get());
    // Zero is what the player starts with if ReadInt writes no value.
    int initial_coin = 0;
    record_value::ReadInt(GetGeneralData("initial_coin"), kValue,
                          {kStaticDataFile, "general", "initial_coin"}, &initial_coin);
    player->set_game_cash(engine::Integer::create(initial_coin), true);
    // Saved after the coins are set, so that the record handed to the storage already has them.
    // The storage may decline it; the record dictionary takes it all the same.
    SaveUserData(User::kKind, player.get());
}

void ModelManager::UpdateUserDataFromStaticData() {
    // Records made during the walk are new and already up to date.
    user_data_dic_->forEach([](const std::string&, engine::Ref* value) {
        auto* records = engine::as<engine::Dictionary>(value);
        if (!records) return;
        records->forEach([](const std::string&, engine::Ref* record) {
            if (auto* user_data = engine::as<AbstractUserData>(record))
                user_data->UpdateUserDataFromStaticData();
        });
    });
}

// Passes the names in the sound list to sound_preloader_, which has to be set before init to be
// used here; without it the names are logged and nothing is loaded.
void ModelManager::LoadAudioEngine() {
    engine::Array* names = GetSoundCacheNames();
    if (!names) return;
    for (engine::Ref* element : *names) {
        const auto* name = engine::as<engine::String>(element);
        if (!name) {
            record_value::LogWrongKind({kStaticDataFile, "sound_cache", ""}, "sound element", "a string");
            continue;
        }
        if (sound_preloader_)
            sound_preloader_(name->getCString());
        else
            engine::log("no sound service to preload %s", name->getCString());
    }
}

// ---- static records

engine::Dictionary* ModelManager::GetStaticDataDicByParentKey(const char* category) const {
    if (!category || !system_data_dic_) return nullptr;
    return engine::as<engine::Dictionary>(system_data_dic_->objectForKey(category));
}

AbstractStaticData* ModelManager::FindStaticDataBySystemKey(const char* category,
                                                            const char* system_key) const {
    engine::Dictionary* records = GetStaticDataDicByParentKey(category);
    if (!records || !system_key) return nullptr;
    // A member that is not a static record gives null, so asking in a raw category is harmless and
    // finds nothing.
    return engine::as<AbstractStaticData>(records->objectForKey(system_key));
}

AbstractStaticData* ModelManager::FindStaticDataBySystemKey(const char* system_key) const {
    if (!system_key || !system_data_dic_) return nullptr;
    // Asking again for the key of the last hit skips the index. Misses are not remembered and go
    // to the index again.
    if (last_static_ && last_static_key_ == system_key) return last_static_;
    if (!static_index_) BuildStaticIndex();
    // The plain cast is enough because BuildStaticIndex puts in nothing but AbstractStaticData; a
    // key that is not there stays null.
    auto* record = static_cast<AbstractStaticData*>(static_index_->objectForKey(system_key));
    if (record) {
        last_static_key_ = system_key;
        last_static_ = record;
    }
    return record;
}

// Flattens the categories into one dictionary keyed by record key alone. The first pass adds up
// the sizes for reserve, the second fills. It is const because the index is a cache, made at the
// first look-up and dropped by set_system_data_dic.
void ModelManager::BuildStaticIndex() const {
    static_index_ = NewDictionary();
    std::size_t total = 0;
    system_data_dic_->forEachConst([&](const std::string& category, engine::Ref* value) {
        auto* records = engine::as<engine::Dictionary>(value);
        // The sum is an upper bound: keys repeated in several categories and values that are not
        // records are counted too.
        if (!IsRawCategory(category) && records) total += records->count();
    });
    static_index_->reserve(total);
    system_data_dic_->forEachConst([&](const std::string& category, engine::Ref* value) {
        auto* records = engine::as<engine::Dictionary>(value);
        if (IsRawCategory(category) || !records) return;
        records->forEachConst([&](const std::string& key, engine::Ref* member) {
            // The first category in file order keeps the key.
            auto* record = engine::as<AbstractStaticData>(member);
            // If two categories both have a record "a", the index answers with the earlier one;
            // the later one is reached through the look-up that also takes a category.
            if (record && !static_index_->containsKey(key)) static_index_->setObject(record, key);
        });
    });
}

engine::Dictionary* ModelManager::GetGeneralData(const char* name) const {
    engine::Dictionary* general = GetStaticDataDicByParentKey("general");
    if (!general || !name) return nullptr;
    return record_value::Read<engine::Dictionary>(general, name, {kStaticDataFile, "general", ""});
}

// Hands back what the factory makes without entering it into the static dictionary here, so the
// look-ups above do not know of it.
AbstractStaticData* ModelManager::MakeStaticDataByParentKeyByData(const char* category,
                                                                  engine::Dictionary* data) const {
    if (!static_data_factory_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    return static_data_factory_->MakeStaticDataByParentKeyByData(category, data);
}

std::size_t ModelManager::CountStaticDataByParentKey(const char* category) const {
    engine::Dictionary* records = GetStaticDataDicByParentKey(category);
    std::size_t count = 0;
    if (records)
        records->forEachConst([&](const std::string&, engine::Ref* value) {
            // Counting the records rather than taking the dictionary's size makes a raw category
            // count as 0, the same as an unknown one.
            if (engine::is<AbstractStaticData>(value)) ++count;
        });
    return count;
}

engine::Array* ModelManager::GetSoundCacheNames() const {
    engine::Dictionary* cache = GetStaticDataDicByParentKey("sound_cache");
    return record_value::Read<engine::Array>(cache, "sound", {kStaticDataFile, "sound_cache", ""});
}

// ---- save records

engine::Dictionary* ModelManager::GetUserDataDicByParentKey(const char* kind) const {
    if (!kind || !user_data_dic_) return nullptr;
    return engine::as<engine::Dictionary>(user_data_dic_->objectForKey(kind));
}

AbstractUserData* ModelManager::FindUserDataByParentKeyByEntityId(const char* kind,
                                                                  const char* entity_id) const {
    // A null or empty id is an ordinary miss here, whereas a null system key in the look-up below
    // is a failed check.
    if (!entity_id || !*entity_id) return nullptr;
    engine::Dictionary* records = GetUserDataDicByParentKey(kind);
    return records ? engine::as<AbstractUserData>(records->objectForKey(entity_id)) : nullptr;
}

AbstractUserData* ModelManager::FindUserDataByParentKeyByEntityId(const char* kind,
                                                                  const engine::String* entity_id) const {
    return FindUserDataByParentKeyByEntityId(kind, TextOf(entity_id));
}

AbstractUserData* ModelManager::FindUserDataByParentKeyBySystemKey(const char* kind,
                                                                   const char* system_key) const {
    if (!kind || !system_key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // The records are not searched: the entity id is formed from the kind and the system key, and
    // the record is looked up under it.
    return FindUserDataByParentKeyByEntityId(kind, AbstractUserData::GetEntityId(kind, system_key));
}

AbstractUserData* ModelManager::FindUserDataByParentKeyBySystemKey(const char* kind,
                                                                   const engine::String* system_key) const {
    return FindUserDataByParentKeyBySystemKey(kind, TextOf(system_key));
}

AbstractUserData* ModelManager::FindUserDataByEntityId(const char* entity_id) const {
    if (!entity_id || !*entity_id || !user_data_dic_) return nullptr;
    // Copied once here, so that the look-up in each kind does not build the text again.
    const std::string id = entity_id;
    AbstractUserData* found = nullptr;
    user_data_dic_->forEachConst([&](const std::string&, engine::Ref* value) {
        auto* records = engine::as<engine::Dictionary>(value);
        // The walk goes on after a hit, so the test of found keeps the first one; if two kinds
        // used the same id, the earlier kind would win.
        if (!found && records) found = engine::as<AbstractUserData>(records->objectForKey(id));
    });
    return found;
}

AbstractUserData* ModelManager::FindUserDataByEntityId(const engine::String* entity_id) const {
    return FindUserDataByEntityId(TextOf(entity_id));
}

// Builds a record from its system key without looking for one already held, which SaveUserData
// then replaces under the same id. Callers that want to keep an existing record go through
// FindOrLoadUserData.
AbstractUserData* ModelManager::LoadUserDataByParentKeyBySystemKey(const char* kind, const char* system_key) {
    if (!kind || !*kind || !system_key || !*system_key) return nullptr;
    if (!user_data_factory_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    engine::RefPtr<AbstractUserData> record =
        engine::RefPtr<AbstractUserData>::adopt(user_data_factory_->NewUserDataByParentKey(kind));
    if (!record) {
        engine::log("no record class for \"%s\"; %s has no save record", kind, system_key);
        return nullptr;
    }
    if (record->TracksStaticData() && !FindStaticDataBySystemKey(system_key)) {
        // A record without its static record would answer nothing and could
        // not form its entity id.
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // Checked before the record is built: building makes further records
    // (an episode makes its puzzles afresh).
    if (IsUnreadEntry(kind, system_key)) return nullptr;
    record->initBySystemKey(system_key);
    // The entity id is the key in both dictionaries, so a record that could not form one is let go
    // instead of being saved.
    if (!record->entity_id()) return nullptr;
    SaveUserData(kind, record.get());
    return record.get();
}

AbstractUserData* ModelManager::LoadUserDataByParentKeyBySystemKey(const char* kind,
                                                                   const engine::String* system_key) {
    return LoadUserDataByParentKeyBySystemKey(kind, TextOf(system_key));
}

// With no key there is no known place in the file to protect: a refusal is only logged, and the
// comparison of key and id is skipped.
AbstractUserData* ModelManager::LoadUserDataByParentKeyByData(const char* kind, engine::Dictionary* data) {
    return LoadSavedEntry(kind, nullptr, data);
}

// Takes a saved entry through its checks before the record is initialised from it: it needs an id,
// the id must equal the key, and the static record, for kinds that track one, must exist and fit
// the id. Initialising comes last because it can change the save and make other records.
AbstractUserData* ModelManager::LoadSavedEntry(const char* kind, const std::string* key,
                                               engine::Dictionary* data) {
    if (!kind || !data || !user_data_factory_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // Under its key in the file, an entry that cannot be taken as it is
    // stays there as saved, and no new record may replace it later.
    auto refuse = [&](const std::string& why) -> AbstractUserData* {
        if (key)
            KeepUnread(kind, *key, why);
        else
            engine::log("%s %s: %s; the entry is skipped", kSaveFile, kind, why.c_str());
        return nullptr;
    };
    const record_value::Owner owner{kSaveFile, kind, key ? key->c_str() : ""};
    const char* entity_id = record_value::ReadText(data, kEntityId, owner);
    if (!entity_id || !*entity_id) return refuse("the entry's \"entity_id\" is missing or not a string");
    // Another record's id would put the entry in that record's place.
    if (key && *key != entity_id) return refuse("the entry names itself \"" + std::string(entity_id) + "\"");
    // A record already held wins and the entry's data is not read, so loading the same entry twice
    // gives one record, with whatever state it has gained since.
    if (AbstractUserData* existing = FindUserDataByParentKeyByEntityId(kind, entity_id)) return existing;

    engine::RefPtr<AbstractUserData> record =
        engine::RefPtr<AbstractUserData>::adopt(user_data_factory_->NewUserDataByParentKey(kind));
    if (!record) return nullptr;
    // A kind that tracks static data must name an existing static record, and its id must fit that
    // record's key. Other kinds can tell their own id before they are initialised, and the entry
    // has to carry that one.
    if (record->TracksStaticData()) {
        const char* system_key = record_value::ReadText(data, kSystemKey, owner);
        if (!system_key || !*system_key)
            return refuse("the entry's \"system_key\" is missing or not a string");
        if (!FindStaticDataBySystemKey(system_key))
            return refuse("static record \"" + std::string(system_key) + "\" no longer exists");
        if (!AbstractUserData::EntityIdFits(kind, entity_id, system_key))
            return refuse("the id does not fit the system key \"" + std::string(system_key) + "\"");
    } else if (record->GetEntityId() != entity_id) {
        return refuse("the id is not the record's own \"" + record->GetEntityId() + "\"");
    }
    record->initByData(data);
    if (!record->entity_id()) return nullptr;
    // Goes into the record dictionary alone, without the storage step of SaveUserData. The
    // dictionary's reference keeps the returned pointer valid after the local one ends.
    SaveUserDataToUserDataDic(kind, record.get());
    return record.get();
}

bool ModelManager::IsUnreadEntry(const char* kind, const char* system_key) const {
    // With nothing marked as unread the answer is no, and no id has to be formed.
    if (!storage_ || !storage_->HasUnreadEntries()) return false;
    // Without a current episode no per-episode id can be formed: the
    // record's own making reports that.
    if (AbstractUserData::IsEpisodeDependentKind(kind)) {
        const char* episode = EpisodeDependentUserData::GetEpisodeKey();
        if (!episode || !*episode) return false;
    }
    // Entries are marked under their key in the file, which is the entity id, so the system key
    // has to be turned into one first.
    const char* entity_id = AbstractUserData::GetEntityId(kind, system_key);
    if (!storage_->IsUnreadEntry(kind, entity_id)) return false;
    engine::log("%s %s/%s: its saved entry could not be read; no new record is made in its place", kSaveFile,
                kind, entity_id);
    return true;
}

bool ModelManager::SaveUserData(const char* kind, AbstractUserData* record) {
    if (!storage_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    const bool stored = storage_->SaveUserData(kind, record);
    // The record dictionary is the left operand on purpose: the other way round, a refusal by the
    // storage would skip it and the running game could not find the record. The result is true
    // when both took it.
    return SaveUserDataToUserDataDic(kind, record) && stored;
}

bool ModelManager::SaveUserDataToUserDataDic(const char* kind, AbstractUserData* record) {
    if (!kind || !record || !record->entity_id()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    if (!user_data_dic_) set_user_data_dic(NewDictionary().get());
    auto* records = engine::as<engine::Dictionary>(user_data_dic_->objectForKey(kind));
    if (!records) {
        engine::RefPtr<engine::Dictionary> created = NewDictionary();
        user_data_dic_->setObject(created.get(), kind);
        // The pointer stays good after created ends, because user_data_dic_ holds the dictionary
        // by now.
        records = created.get();
    }
    engine::Ref* old = records->objectForKey(record->entity_id());
    // Saving the record that is already in place needs no such care; a different one under the
    // same id is about to be pushed out by setObject.
    if (old && old != record) ReleaseAtEndOfFrame(old);
    records->setObject(record, record->entity_id());
    return true;
}

void ModelManager::RemoveUserDataByParentKeyByEntityId(const char* kind, const char* entity_id) {
    if (!kind || !entity_id) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Callers often pass the record's own id, which goes with the record.
    const std::string id = entity_id;
    if (AbstractUserData* record = FindUserDataByParentKeyByEntityId(kind, id.c_str())) {
        // Called while the record is still in the dictionary, so that whatever it does there can
        // still find the record by its id.
        record->Delete();
        if (engine::Dictionary* records = GetUserDataDicByParentKey(kind)) {
            // Delete may have cascaded; look again before removing.
            if (engine::Ref* still = records->objectForKey(id)) {
                ReleaseAtEndOfFrame(still);
                records->removeObjectForKey(id);
            }
        }
    }
    // Reached even when no record was found, so a saved entry that never became a record can be
    // removed too.
    if (storage_) storage_->RemoveUserData(kind, id.c_str());
}

void ModelManager::RemoveUserDataByParentKeyByEntityIds(const char* kind, engine::Array* entity_ids) {
    if (!entity_ids || entity_ids->empty()) return;
    // The snapshot holds its own references, so neither the walk nor the id texts depend on the
    // list staying unchanged while records are removed. Elements that are not texts are skipped.
    for (const engine::RefPtr<engine::Ref>& element : entity_ids->snapshot()) {
        if (const char* id = TextOf(engine::as<engine::String>(element.get())))
            RemoveUserDataByParentKeyByEntityId(kind, id);
    }
}

// ---- lists of entity ids

AbstractUserData* ModelManager::FindOrLoadUserData(const char* kind, const char* system_key) {
    // A record found is returned as it is, with its progress; a new one is built and saved on a
    // miss.
    if (AbstractUserData* found = FindUserDataByParentKeyBySystemKey(kind, system_key)) return found;
    return LoadUserDataByParentKeyBySystemKey(kind, system_key);
}

namespace {

// Refills ids with the entity ids of the records of kind for system_keys;
// `load` makes (or finds) each record.
template <class Load>
void RefillEntityIds(const char* function, engine::Array* ids, engine::Array* system_keys, Load load) {
    if (!ids) {
        // Reported under the name the calling method passes in, so that the log shows which of
        // them was given the null list.
        ReportFailedCheck(kSourcePath, function, __LINE__);
        return;
    }
    // Taken before ids is emptied, in case both are the same list.
    const std::vector<engine::RefPtr<engine::Ref>> keys =
        system_keys ? system_keys->snapshot() : std::vector<engine::RefPtr<engine::Ref>>();
    // Emptied before the check of system_keys, so a call without keys leaves no old ids behind.
    ids->removeAllObjects();
    if (!system_keys) {
        ReportFailedCheck(kSourcePath, function, __LINE__);
        return;
    }
    for (const engine::RefPtr<engine::Ref>& element : keys) {
        const char* key = TextOf(engine::as<engine::String>(element.get()));
        AbstractUserData* record = key ? load(key) : nullptr;
        // Keys without a record are left out, so positions need not match: for the keys a, b, c
        // with b failing, ids holds those of a and c. A key given twice adds its id twice.
        if (record) ids->addObject(engine::String::create(record->entity_id()));
    }
}

}  // namespace

// Makes each record afresh, even where one is already held under the same id; that one is replaced
// in the model.
void ModelManager::FillEntityIdsByUserParentBySystemKeys(engine::Array* ids, const char* kind,
                                                         engine::Array* system_keys) {
    RefillEntityIds(__func__, ids, system_keys,
                    [&](const char* key) { return LoadUserDataByParentKeyBySystemKey(kind, key); });
}

// Keeps the records already held and makes the missing ones. The list itself is rebuilt in full,
// in the order of system_keys.
void ModelManager::UpdateEntityIdsByUserParentBySystemKeys(engine::Array* ids, const char* kind,
                                                           engine::Array* system_keys) {
    RefillEntityIds(__func__, ids, system_keys, [&](const char* key) { return FindOrLoadUserData(kind, key); });
}

void ModelManager::UpdateEntityIdsByUserParentByStaticParent(engine::Array* ids, const char* kind,
                                                             const char* category) {
    // Stays empty for an unknown category, so ids is then emptied without a failed check.
    // Otherwise the ids follow the order of the static records.
    engine::RefPtr<engine::Array> keys = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    if (engine::Dictionary* records = GetStaticDataDicByParentKey(category)) {
        records->forEachConst([&](const std::string&, engine::Ref* value) {
            auto* record = engine::as<AbstractStaticData>(value);
            if (record && record->system_key()) keys->addObject(engine::String::create(record->system_key()));
        });
    }
    UpdateEntityIdsByUserParentBySystemKeys(ids, kind, keys.get());
}

AbstractUserData* ModelManager::GetUserDataByEntityIDsByParentKeyBySystemKey(engine::Array* ids,
                                                                             const char* kind,
                                                                             const char* system_key) {
    if (!ids || !kind || !system_key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    for (engine::Ref* element : *ids) {
        AbstractUserData* record =
            FindUserDataByParentKeyByEntityId(kind, engine::as<engine::String>(element));
        // An id without a record is reported, but the search goes on with the ids after it.
        if (!record) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        // Just the records listed in ids are compared, so one that the model holds but the list
        // lacks is not found.
        if (SameKey(record->system_key(), system_key)) return record;
    }
    return nullptr;
}

void ModelManager::AddEntityIdInEntityIDsByParentKeybySystemKey(engine::Array* ids, const char* kind,
                                                                const char* system_key) {
    if (!ids) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Adds the id without looking whether the list already has it; the method below does that
    // first. If no record can be found or made, the list stays as it is.
    AbstractUserData* record = FindOrLoadUserData(kind, system_key);
    if (record) ids->addObject(engine::String::create(record->entity_id()));
}

void ModelManager::AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(engine::Array* ids, const char* kind,
                                                                      const char* system_key) {
    // Null means that the list has no such record, even if the model has one; the call below then
    // finds that record instead of making a second.
    if (GetUserDataByEntityIDsByParentKeyBySystemKey(ids, kind, system_key)) return;
    AddEntityIdInEntityIDsByParentKeybySystemKey(ids, kind, system_key);
}

// Takes the id out of the list and nothing more: the record stays in the model and in the save,
// and is returned so that the caller can go on with it.
AbstractUserData* ModelManager::RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(engine::Array* ids,
                                                                                  const char* kind,
                                                                                  const char* system_key) {
    if (!ids || !kind || !system_key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // Walked by index because the removal needs the position. The method returns straight after
    // removing, so the shortened list is not walked further and a second id for the same key would
    // stay.
    for (std::size_t i = 0; i < ids->count(); ++i) {
        AbstractUserData* record =
            FindUserDataByParentKeyByEntityId(kind, engine::as<engine::String>(ids->objectAtIndex(i)));
        // An id without a record is reported and left in the list.
        if (!record) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        if (SameKey(record->system_key(), system_key)) {
            ids->removeObjectAtIndex(i);
            return record;
        }
    }
    return nullptr;
}
