/*
 * Holds the saved records as a tree of dictionaries in memory and moves that tree from and to disk
 * as JSON. Loading reads the save file, or builds default records from the static episodes when
 * the file gives nothing usable. Storing and removing records changes only the tree, and the disk
 * is touched again when SaveDataIntoJson writes all of it. The marks in unread_ stand between the
 * two: SaveUserData asks for them first, so a marked entry goes back to disk as it was loaded. The
 * model must be set before loading, because the default records are made through it.
 */
#include "manager/storage_manager/storage_manager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "manager/model_manager/model_manager.h"
#include "model/record_value_reader.h"
#include "model/static/abstract_static_data.h"
#include "model/user/abstract_user_data.h"
#include "utils/assert_util.h"
#include "utils/pm_file_util.h"

namespace {

const char* const kSourcePath = "manager/storage_manager/storage_manager";
// Where unreadable save files are kept, the newest first.
const char* const kUnreadableSuffixes[] = {".bad", ".bad.1", ".bad.2"};

engine::RefPtr<engine::Dictionary> NewDictionary() {
    return engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
}

// lstat looks at the name itself and does not follow a link, so a link whose target is gone still
// counts as taken.
bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Whether any kind of the save holds an entry that is an object: a save
// without one has no record to read, whatever it holds.
bool HoldsAnySaveRecord(const engine::Dictionary* save) {
    bool found = false;
    // The walk has no early exit, so once a record is found the remaining kinds and entries are
    // passed over by testing the flag.
    save->forEachConst([&](const std::string&, engine::Ref* kind) {
        auto* entries = found ? nullptr : engine::as<engine::Dictionary>(kind);
        if (!entries) return;
        entries->forEachConst([&](const std::string&, engine::Ref* entry) {
            if (!found && engine::is<engine::Dictionary>(entry)) found = true;
        });
    });
    return found;
}

}  // namespace

const char* const StorageManager::kSaveFileName = "saved_user_data.json";
const char* const StorageManager::kLocaleFileName = "messages_ko_kr.json";

StorageManager::StorageManager() = default;
StorageManager::~StorageManager() = default;

bool StorageManager::initWithModelManager(ModelManager* model) {
    set_model_manager(model);
    LoadSaveData();
    LoadLocaleData();
    return true;
}

std::string StorageManager::SaveFilePath() {
    const std::string folder = PMFileUtil::WriteablePath();
    return folder.empty() ? std::string() : folder + kSaveFileName;
}

bool StorageManager::LoadSaveData() {
    const std::string path = SaveFilePath();
    // Without a folder the game still gets default records, but they live in memory only and no
    // write is tried.
    if (path.empty()) {
        engine::log("no writable folder: the save cannot be read or written");
        LoadDefautlSaveData();
        return true;
    }
    // Asked before reading, because LoadJsonData returns null both for a missing file and for a
    // damaged one, and only the damaged one has to be moved aside.
    const bool exists = engine::FileUtils::shared().isFileExist(path);
    if (auto* data = engine::as<engine::Dictionary>(LoadJsonData(path))) {
        // An empty save has nothing to lose; one whose every kind or entry
        // is of the wrong kind would be replaced whole by the new records.
        if (data->empty() || HoldsAnySaveRecord(data)) {
            set_save_data(data);
            return true;
        }
        engine::log("%s holds no save record", path.c_str());
    }
    // A missing file can be written at once. An existing one must first be moved away; if that
    // fails, the defaults are used in memory and the file is left alone here.
    const bool may_write = !exists || KeepUnreadableSaveFile(path);
    LoadDefautlSaveData();
    if (may_write) SaveDataIntoJson();
    return true;
}

bool StorageManager::KeepUnreadableSaveFile(const std::string& path) {
    constexpr std::size_t kCopies = sizeof(kUnreadableSuffixes) / sizeof(kUnreadableSuffixes[0]);
    std::string kept[kCopies];
    for (std::size_t i = 0; i < kCopies; ++i) kept[i] = path + kUnreadableSuffixes[i];
    auto fail = [&](const char* step) {
        engine::log("%s could not be read and could not be moved aside (%s: %s); it is not overwritten now",
                    path.c_str(), step, std::strerror(errno));
        return false;
    };
    // The copies shift up to the first free place; with none free, the
    // oldest is dropped.
    std::size_t free_place = 0;
    while (free_place < kCopies && PathExists(kept[free_place])) ++free_place;
    if (free_place == kCopies) {
        free_place = kCopies - 1;
        if (std::remove(kept[free_place].c_str()) != 0) return fail("dropping the oldest copy");
    }
    // Runs from the highest place down, so each rename goes to a name that is already free; the
    // other direction would overwrite copies not yet moved.
    for (std::size_t i = free_place; i > 0; --i)
        if (std::rename(kept[i - 1].c_str(), kept[i].c_str()) != 0) return fail("moving an older copy");
    if (std::rename(path.c_str(), kept[0].c_str()) != 0) return fail("moving the file");
    engine::log("%s could not be read; kept as %s, a new save replaces it", path.c_str(), kept[0].c_str());
    return true;
}

void StorageManager::LoadDefautlSaveData() {
    // The empty dictionary is set before any record is made, so the new records are stored in it
    // and not in an earlier save.
    set_save_data(NewDictionary().get());
    if (!model_manager_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::Dictionary* episodes = model_manager_->GetStaticDataDicByParentKey("episodes");
    // A model without episodes is accepted and leaves the save empty.
    if (!episodes) return;
    // Each new episode record makes further records; take the keys first.
    std::vector<std::string> keys;
    episodes->forEachConst([&](const std::string&, engine::Ref* value) {
        auto* episode = engine::as<AbstractStaticData>(value);
        if (episode && episode->system_key()) keys.emplace_back(episode->system_key());
    });
    for (const std::string& key : keys)
        model_manager_->LoadUserDataByParentKeyBySystemKey("user_episodes", key.c_str());
}

bool StorageManager::LoadLocaleData() {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(kLocaleFileName);
    set_locale_data(engine::as<engine::Dictionary>(LoadJsonData(path)));
    return true;
}

// Drops anything around the object, such as a byte order mark or a final newline. For x{"a":1} and
// a newline, size is 9, first is at 1 and last walks back from 8 to 7, which gives 7 characters.
// The result points into the caller's bytes, so it is valid only as long as they are.
std::string_view StorageManager::MakeJsonStr(const char* bytes, std::size_t size) {
    if (!bytes || size == 0) return {};
    const void* open = std::memchr(bytes, '{', size);
    if (!open) return {};
    const char* first = static_cast<const char*>(open);
    const char* last = bytes + size - 1;
    while (last > first && *last != '}') --last;
    // The walk stopped at the opening brace itself, so no closing brace follows it.
    if (last == first) return {};
    return std::string_view(first, static_cast<std::size_t>(last - first) + 1);
}

engine::Ref* StorageManager::LoadJsonData(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setPopupNotify(false);
    if (path.empty()) return nullptr;
    std::string bytes;
    if (!files.getFileData(path, bytes)) return nullptr;
    // The view shares the buffer of bytes, which is why its start can be turned into an offset for
    // the parser below.
    const std::string_view text = MakeJsonStr(bytes.data(), bytes.size());
    if (text.empty()) {
        engine::log("%s holds no JSON object", path.c_str());
        return nullptr;
    }
    // Read in the file's own buffer, which is dropped afterwards anyway.
    return JsonParser::parseToObjectInPlace(bytes, static_cast<std::size_t>(text.data() - bytes.data()),
                                            text.size());
}

bool StorageManager::SaveUserData(const char* kind, AbstractUserData* record) {
    if (!kind || !record || !record->entity_id()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    // Tested before anything is changed, so a refused record leaves the save exactly as it was.
    if (RefusesToStoreOver(kind, record->entity_id())) return false;
    if (!save_data_) set_save_data(NewDictionary().get());
    auto* entries = engine::as<engine::Dictionary>(save_data_->objectForKey(kind));
    // A kind that is missing, or present but not an object, gets a new dictionary; in the second
    // case the old value is logged and replaced.
    if (!entries) {
        if (save_data_->objectForKey(kind))
            record_value::LogWrongKind({kSaveFileName, "", ""}, kind, "an object");
        engine::RefPtr<engine::Dictionary> created = NewDictionary();
        // The save has to hold its own reference from here on, because entries is still used after
        // created has gone out of scope.
        save_data_->setObject(created.get(), kind);
        entries = created.get();
    }
    // The record hands over a dictionary that this function then owns; adopting it lets the
    // reference go once the entry is stored.
    engine::RefPtr<engine::Dictionary> entry =
        engine::RefPtr<engine::Dictionary>::adopt(record->MakeObjectToDic());
    entries->setObject(entry.get(), record->entity_id());
    return true;
}

void StorageManager::RemoveUserData(const char* kind, const char* entity_id) {
    if (!kind || !entity_id) return;
    // Forgetting the mark along with the entry lets a later SaveUserData store a new record under
    // the same id.
    if (!unread_.empty()) {
        auto entries = unread_.find(kind);
        if (entries != unread_.end()) entries->second.erase(entity_id);
    }
    if (!save_data_) return;
    if (auto* entries = engine::as<engine::Dictionary>(save_data_->objectForKey(kind)))
        entries->removeObjectForKey(entity_id);
}

bool StorageManager::RefusesToStoreOver(const char* kind, const char* entity_id) {
    if (unread_.empty()) return false;
    auto entries = unread_.find(kind);
    if (entries == unread_.end()) return false;
    auto entry = entries->second.find(entity_id);
    if (entry == entries->second.end()) return false;
    // The flag is false until the first refusal and true afterwards, so repeated saves of the same
    // record log one line only.
    if (!entry->second)
        engine::log(
            "%s %s/%s: the saved entry could not be read and stays as saved; this run's record is not "
            "stored over it",
            kSaveFileName, kind, entity_id);
    entry->second = true;
    return true;
}

void StorageManager::KeepUnreadEntry(const char* kind, const std::string& entity_id) {
    // emplace leaves an existing mark untouched, so marking an entry twice does not reset its
    // logged flag.
    if (kind) unread_[kind].emplace(entity_id, false);
}

bool StorageManager::IsUnreadEntry(const char* kind, const char* entity_id) const {
    if (unread_.empty() || !kind || !entity_id) return false;
    auto entries = unread_.find(kind);
    return entries != unread_.end() && entries->second.count(entity_id) > 0;
}

bool StorageManager::SaveDataIntoJson() {
    if (!save_data_) {
        engine::log("no save data to write");
        return false;
    }
    // The whole text is made before the file is touched; an empty result means the conversion
    // failed and ends the save here.
    const std::string text = JsonParser::writeFromObject(save_data_.get());
    if (text.empty()) {
        engine::log("the save could not be converted to JSON; the save file stays as it was");
        return false;
    }
    const std::string path = SaveFilePath();
    if (path.empty()) {
        engine::log("no writable folder: the save is not written");
        return false;
    }
    return PMFileUtil::WriteToPathAtomically(path, text);
}
