#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class AbstractUserData;
class ModelManager;

// Keeps the save dictionary (record kind -> entity id -> the record's
// dictionary), the in-memory mirror of the save file, and the locale
// dictionary; reads the game's three JSON files and rewrites the save file
// whole on request. Main thread only.
class StorageManager : public engine::Ref {
public:
    static const char* const kSaveFileName;    // "saved_user_data.json"
    static const char* const kLocaleFileName;  // "messages_ko_kr.json"

    StorageManager();
    ~StorageManager() override;

    // Sets the model, then LoadSaveData and LoadLocaleData; true.
    bool initWithModelManager(ModelManager* model);

    // The save file becomes the save dictionary. Without a usable one, a new
    // default save is built and written at once; an existing file that could
    // not be read or parsed, or that parses but holds no save record at all,
    // is first moved aside to "saved_user_data.json.bad" (the copies kept
    // before it become ".bad.1" and ".bad.2", the oldest is dropped), so the
    // player's progress is never lost silently. True.
    bool LoadSaveData();
    // A save with one "user_episodes" record per static episode, in static
    // order (the records register themselves through the model). Without
    // episodes the save is empty.
    void LoadDefautlSaveData();
    // The locale file becomes the locale dictionary; none when it does not
    // load. True.
    bool LoadLocaleData();

    // The JSON tree of a file: the text from its first "{" to its last "}"
    // parsed. Null when the file is missing or empty, holds no such text, or
    // the text does not parse. Switches the engine's missing-file message box
    // off (for good). Autoreleased.
    static engine::Ref* LoadJsonData(const std::string& path);
    // The bytes from the first "{" through the last "}" after it, inside
    // size; empty when either is missing.
    static std::string_view MakeJsonStr(const char* bytes, std::size_t size);

    // Stores the record's fresh dictionary under kind and its entity id,
    // replacing an earlier entry. False (a failed check) for a record without
    // an entity id; false (logged once) for an entry kept unread.
    bool SaveUserData(const char* kind, AbstractUserData* record);
    // Removes the entry when present; an entry kept unread is then no longer
    // kept (the story removes the record for good).
    void RemoveUserData(const char* kind, const char* entity_id);

    // Entries of the save file that could not be read as records: they stay
    // in the save as they were, and no record is stored over them.
    void KeepUnreadEntry(const char* kind, const std::string& entity_id);
    bool IsUnreadEntry(const char* kind, const char* entity_id) const;
    bool HasUnreadEntries() const { return !unread_.empty(); }
    // Rewrites the save file with the whole save dictionary as compact JSON,
    // through a temporary file that replaces it, so a crash leaves either the
    // old or the new file. False (and logged, the old file left whole) when
    // there is no save dictionary, it cannot be converted, or any file step
    // fails.
    bool SaveDataIntoJson();

    // The writable folder followed by the save file's name; empty without a
    // writable folder.
    static std::string SaveFilePath();

    engine::Dictionary* save_data() const { return save_data_.get(); }
    void set_save_data(engine::Dictionary* data) { save_data_ = data; }
    engine::Dictionary* locale_data() const { return locale_data_.get(); }
    void set_locale_data(engine::Dictionary* data) { locale_data_ = data; }
    ModelManager* model_manager() const { return model_manager_; }
    void set_model_manager(ModelManager* model) { model_manager_ = model; }

private:
    // Moves an unreadable save file aside, behind the copies kept before;
    // false when that failed, so the file must not be overwritten now.
    static bool KeepUnreadableSaveFile(const std::string& path);
    // Whether the entry is kept unread, so nothing may be stored over it
    // (logged the first time).
    bool RefusesToStoreOver(const char* kind, const char* entity_id);

    ModelManager* model_manager_ = nullptr;  // the owner, not retained
    engine::RefPtr<engine::Dictionary> save_data_;
    engine::RefPtr<engine::Dictionary> locale_data_;
    // kind -> entity ids of the entries kept unread; whether the refusal to
    // store over one has been logged.
    std::unordered_map<std::string, std::unordered_map<std::string, bool>> unread_;
};
