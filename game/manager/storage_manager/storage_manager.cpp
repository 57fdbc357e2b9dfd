#include "manager/storage_manager/storage_manager.h"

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
// Where an unreadable save file is kept.
const char* const kUnreadableSuffix = ".bad";

engine::RefPtr<engine::Dictionary> NewDictionary() {
    return engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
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
    if (path.empty()) {
        engine::log("no writable folder: the save cannot be read or written");
        LoadDefautlSaveData();
        return true;
    }
    const bool exists = engine::FileUtils::shared().isFileExist(path);
    if (auto* data = engine::as<engine::Dictionary>(LoadJsonData(path))) {
        set_save_data(data);
        return true;
    }
    const bool may_write = !exists || KeepUnreadableSaveFile(path);
    LoadDefautlSaveData();
    if (may_write) SaveDataIntoJson();
    return true;
}

bool StorageManager::KeepUnreadableSaveFile(const std::string& path) {
    const std::string kept = path + kUnreadableSuffix;
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        engine::log("%s could not be read and could not be moved aside (%s); it is not overwritten now",
                    path.c_str(), std::strerror(errno));
        return false;
    }
    engine::log("%s could not be read; kept as %s, a new save replaces it", path.c_str(), kept.c_str());
    return true;
}

void StorageManager::LoadDefautlSaveData() {
    set_save_data(NewDictionary().get());
    if (!model_manager_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::Dictionary* episodes = model_manager_->GetStaticDataDicByParentKey("episodes");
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

std::string_view StorageManager::MakeJsonStr(const char* bytes, std::size_t size) {
    if (!bytes || size == 0) return {};
    const void* open = std::memchr(bytes, '{', size);
    if (!open) return {};
    const char* first = static_cast<const char*>(open);
    const char* last = bytes + size - 1;
    while (last > first && *last != '}') --last;
    if (last == first) return {};
    return std::string_view(first, static_cast<std::size_t>(last - first) + 1);
}

engine::Ref* StorageManager::LoadJsonData(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setPopupNotify(false);
    if (path.empty()) return nullptr;
    std::string bytes;
    if (!files.getFileData(path, bytes)) return nullptr;
    const std::string_view text = MakeJsonStr(bytes.data(), bytes.size());
    if (text.empty()) {
        engine::log("%s holds no JSON object", path.c_str());
        return nullptr;
    }
    return JsonParser::parseToObject(text.data(), text.size());
}

bool StorageManager::SaveUserData(const char* kind, AbstractUserData* record) {
    if (!kind || !record || !record->entity_id()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    if (!save_data_) set_save_data(NewDictionary().get());
    auto* entries = engine::as<engine::Dictionary>(save_data_->objectForKey(kind));
    if (!entries) {
        if (save_data_->objectForKey(kind))
            record_value::LogWrongKind({kSaveFileName, "", ""}, kind, "an object");
        engine::RefPtr<engine::Dictionary> created = NewDictionary();
        save_data_->setObject(created.get(), kind);
        entries = created.get();
    }
    engine::RefPtr<engine::Dictionary> entry =
        engine::RefPtr<engine::Dictionary>::adopt(record->MakeObjectToDic());
    entries->setObject(entry.get(), record->entity_id());
    return true;
}

void StorageManager::RemoveUserData(const char* kind, const char* entity_id) {
    if (!kind || !entity_id || !save_data_) return;
    if (auto* entries = engine::as<engine::Dictionary>(save_data_->objectForKey(kind)))
        entries->removeObjectForKey(entity_id);
}

bool StorageManager::SaveDataIntoJson() {
    if (!save_data_) {
        engine::log("no save data to write");
        return false;
    }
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
