#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Values.h"

class AbstractStaticData;
class AbstractUserData;
class StaticDataFactory;
class StorageManager;
class User;
class UserDataFactory;

// Owns every data record of the game: the static records of the static data
// file (category -> system key -> record), the save records (record kind ->
// entity id -> record), the player record and the storage that mirrors the
// save records into the save file. Callers keep plain pointers to records
// and never release them. Main thread only.
class ModelManager : public engine::Ref {
public:
    // Hands the sound service each effect name of the static data's
    // "sound_cache" to preload.
    using SoundPreloader = std::function<void(const char* effect_name)>;

    ModelManager();
    ~ModelManager() override;

    // Publishes this model for the records (GameDataAccess) and loads, in
    // this order: empty dictionaries; the factories (those set before init
    // are kept); the static data file and its records; the storage (the save
    // file or a new default save written at once, and the locale file); the
    // save records; the player record (a new player gets the "initial_coin"
    // setting, 0 without it); the records brought up to date with the static
    // data; the sound preloading. True.
    bool init();

    // ---- members; the setters retain the new value and release the old
    // Read-only once loaded: the search by key alone keeps an index of it.
    engine::Dictionary* system_data_dic() const { return system_data_dic_.get(); }
    void set_system_data_dic(engine::Dictionary* dic);
    engine::Dictionary* user_data_dic() const { return user_data_dic_.get(); }
    void set_user_data_dic(engine::Dictionary* dic) { user_data_dic_ = dic; }
    User* user() const;
    void set_user(User* user);
    StorageManager* storage() const;
    void set_storage(StorageManager* storage);
    UserDataFactory* user_data_factory() const;
    void set_user_data_factory(UserDataFactory* factory);
    StaticDataFactory* static_data_factory() const;
    void set_static_data_factory(StaticDataFactory* factory);

    // Used by the last loading step; without one, the names are logged.
    void set_sound_preloader(SoundPreloader preloader) { sound_preloader_ = std::move(preloader); }

    // ---- static records
    // The record of category under system_key; null when either is missing.
    AbstractStaticData* FindStaticDataBySystemKey(const char* category, const char* system_key) const;
    // The first record under system_key, searched over the record
    // categories in file order (raw categories are skipped).
    AbstractStaticData* FindStaticDataBySystemKey(const char* system_key) const;
    // The setting object "general"/name, whose "value" holds the setting;
    // null when missing.
    engine::Dictionary* GetGeneralData(const char* name) const;
    AbstractStaticData* MakeStaticDataByParentKeyByData(const char* category, engine::Dictionary* data) const;
    // A category's dictionary (member name -> record, or raw); null when
    // missing.
    engine::Dictionary* GetStaticDataDicByParentKey(const char* category) const;
    // The number of records of a category.
    std::size_t CountStaticDataByParentKey(const char* category) const;
    // The effect names of "sound_cache"/"sound"; null when missing.
    engine::Array* GetSoundCacheNames() const;

    // ---- save records
    // The records of a kind (entity id -> record); null when there are none.
    engine::Dictionary* GetUserDataDicByParentKey(const char* kind) const;
    // Null for a null or empty entity id.
    AbstractUserData* FindUserDataByParentKeyByEntityId(const char* kind, const char* entity_id) const;
    AbstractUserData* FindUserDataByParentKeyByEntityId(const char* kind,
                                                        const engine::String* entity_id) const;
    // The record under the entity id that AbstractUserData::GetEntityId
    // computes now (per-episode kinds depend on the current episode key).
    AbstractUserData* FindUserDataByParentKeyBySystemKey(const char* kind, const char* system_key) const;
    AbstractUserData* FindUserDataByParentKeyBySystemKey(const char* kind,
                                                         const engine::String* system_key) const;
    // The first record under entity_id, searched over every kind in order.
    AbstractUserData* FindUserDataByEntityId(const char* entity_id) const;
    AbstractUserData* FindUserDataByEntityId(const engine::String* entity_id) const;

    // Always makes a new record of the kind for the static record and
    // registers it (replacing a record of the same entity id in both
    // dictionaries). Null when the kind has no class or the static record
    // does not exist. The model owns the record.
    AbstractUserData* LoadUserDataByParentKeyBySystemKey(const char* kind, const char* system_key);
    AbstractUserData* LoadUserDataByParentKeyBySystemKey(const char* kind, const engine::String* system_key);
    // The record registered under the entry's "entity_id", unchanged; else a
    // new one built from the entry and registered in the model only (the
    // save dictionary holds the entry already). Null, leaving the entry as
    // saved, when the entry has no entity id, the kind has no class, the
    // record's static record no longer exists or the id does not fit it.
    AbstractUserData* LoadUserDataByParentKeyByData(const char* kind, engine::Dictionary* data);
    // Whether a record of kind for system_key would be stored over a saved
    // entry kept unread (logged): no such record is made.
    bool IsUnreadEntry(const char* kind, const char* system_key) const;
    // The record's dictionary into the save dictionary, then the record into
    // the model. The file is written only by StorageManager::SaveDataIntoJson.
    bool SaveUserData(const char* kind, AbstractUserData* record);
    // Stores the record under its entity id. A different record it replaces
    // is released at the end of the frame, so holders stay valid until then.
    bool SaveUserDataToUserDataDic(const char* kind, AbstractUserData* record);

    // Delete()s the registered record and takes it out of the model (released
    // at the end of the frame), then removes the save entry in any case.
    void RemoveUserDataByParentKeyByEntityId(const char* kind, const char* entity_id);
    void RemoveUserDataByParentKeyByEntityIds(const char* kind, engine::Array* entity_ids);

    // ---- lists of entity ids kept inside records (kind: of the listed
    // records). A key or id that leads to no record is left out.
    // Empties ids, then a new record per key of system_keys, in order.
    void FillEntityIdsByUserParentBySystemKeys(engine::Array* ids, const char* kind,
                                               engine::Array* system_keys);
    // Empties ids, then per key the existing record (keeping its progress)
    // or a new one.
    void UpdateEntityIdsByUserParentBySystemKeys(engine::Array* ids, const char* kind,
                                                 engine::Array* system_keys);
    // The same over every record of a static category, in its order.
    void UpdateEntityIdsByUserParentByStaticParent(engine::Array* ids, const char* kind,
                                                   const char* category);
    // The first listed record whose system key is system_key.
    AbstractUserData* GetUserDataByEntityIDsByParentKeyBySystemKey(engine::Array* ids, const char* kind,
                                                                   const char* system_key);
    // Finds or makes the record and appends its id, listed or not.
    void AddEntityIdInEntityIDsByParentKeybySystemKey(engine::Array* ids, const char* kind,
                                                      const char* system_key);
    // The same unless a listed record already has the key.
    void AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(engine::Array* ids, const char* kind,
                                                            const char* system_key);
    // Takes the first listed id whose record has the key out of ids; the
    // record stays in the model and is returned.
    AbstractUserData* RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(engine::Array* ids, const char* kind,
                                                                        const char* system_key);

private:
    void LoadContainer();
    void LoadFactory();
    void LoadSystemData();
    void UnMarshallSystemData();
    void LoadStorage();
    void LoadUserData();
    void LoadUser();
    void UpdateUserDataFromStaticData();
    void LoadAudioEngine();

    // Members of save entries that their record class does not read.
    struct UnknownMembers {
        std::vector<std::string> names;  // in the order first met
        std::size_t kept = 0;            // in entries kept as read
        std::size_t dropped = 0;         // in entries their records replaced
    };

    // LoadUserDataByParentKeyByData for the entry under key (null: key not
    // known), which must agree with the entry's id; an entry that cannot be
    // taken is kept unread under its key.
    AbstractUserData* LoadSavedEntry(const char* kind, const std::string* key, engine::Dictionary* data);
    void KeepUnread(const char* kind, const std::string& key, const std::string& why);
    void NoteUnknownMembers(AbstractUserData* record, engine::Dictionary* entry, bool kept,
                            UnknownMembers* unknown) const;
    void LogUnknownMembers(const char* kind, const UnknownMembers& unknown) const;
    AbstractUserData* FindOrLoadUserData(const char* kind, const char* system_key);
    void BuildStaticIndex() const;

    engine::RefPtr<StorageManager> storage_;
    engine::RefPtr<engine::Dictionary> system_data_dic_;
    engine::RefPtr<engine::Dictionary> user_data_dic_;
    engine::RefPtr<User> user_;
    engine::RefPtr<UserDataFactory> user_data_factory_;
    engine::RefPtr<StaticDataFactory> static_data_factory_;
    SoundPreloader sound_preloader_;
    // System key -> the first record under it in file order: the search over
    // all categories runs once per save record at start. Null until asked.
    mutable engine::RefPtr<engine::Dictionary> static_index_;
    // The last key searched and its record: a saved record's key is asked
    // for twice in a row while the record is read.
    mutable std::string last_static_key_;
    mutable AbstractStaticData* last_static_ = nullptr;
};
