#pragma once

// Helpers shared by the save record classes: reaching the model, writing
// members into a save entry, reading lists back, and the static-record check
// that every forwarded question starts with.

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/record_value_reader.h"
#include "model/user/abstract_user_data.h"
#include "utils/assert_util.h"

namespace user_record {

// The published model; a failed check of the caller without one.
inline ModelManager* Model(const char* source_path, const char* function, int line) {
    ModelManager* model = GameDataAccess::model();
    if (!model) ReportFailedCheck(source_path, function, line);
    return model;
}

// The record's static record as a T; a failed check of the caller (naming
// its operation) when the record has none or one of another class, so no
// caller ever reads through a missing static record.
template <class T>
T* StaticOf(const AbstractUserData* record, const char* source_path, const char* function, int line) {
    T* data = record ? engine::as<T>(record->static_data()) : nullptr;
    if (!data) ReportFailedCheck(source_path, function, line);
    return data;
}

// The record's fresh dictionary into the storage's save dictionary only.
inline void SyncToStorage(const char* kind, AbstractUserData* record, const char* source_path) {
    ModelManager* model = Model(source_path, "Sync", __LINE__);
    StorageManager* storage = model ? model->storage() : nullptr;
    if (!storage) {
        if (model) ReportFailedCheck(source_path, "Sync", __LINE__);
        return;
    }
    storage->SaveUserData(kind, record);
}

// The record into the save dictionary and the model.
inline void SyncToModel(const char* kind, AbstractUserData* record, const char* source_path) {
    if (ModelManager* model = Model(source_path, "Sync", __LINE__)) model->SaveUserData(kind, record);
}

// Writes the whole save file, as the data controller's Save does.
inline void SaveFile(const char* source_path) {
    ModelManager* model = Model(source_path, "SaveFile", __LINE__);
    if (StorageManager* storage = model ? model->storage() : nullptr) storage->SaveDataIntoJson();
}

inline engine::RefPtr<engine::Array> NewArray() {
    return engine::RefPtr<engine::Array>::adopt(new engine::Array);
}

inline void PutInt(engine::Dictionary* dic, const std::string& key, int value) {
    dic->setObject(engine::RefPtr<engine::Integer>::adopt(new engine::Integer(value)).get(), key);
}

inline void PutFlag(engine::Dictionary* dic, const std::string& key, bool value) {
    PutInt(dic, key, value ? 1 : 0);
}

// Written only when set.
inline void PutText(engine::Dictionary* dic, const std::string& key, const char* text) {
    if (text) dic->setObject(engine::RefPtr<engine::String>::adopt(new engine::String(text)).get(), key);
}

// The array object itself, when there is one.
inline void PutArray(engine::Dictionary* dic, const std::string& key, engine::Array* array) {
    if (array) dic->setObject(array, key);
}

// A new array with the same elements, when there is a list.
inline void PutArrayCopy(engine::Dictionary* dic, const std::string& key, const engine::Array* array) {
    if (array) dic->setObject(engine::RefPtr<engine::Array>::adopt(array->copy()).get(), key);
}

// A copy of a saved list keeping the elements of class T (shared); others
// are logged and left out.
template <class T>
engine::RefPtr<engine::Array> CopyList(const engine::Array* saved, const std::string& key,
                                       const record_value::Owner& owner) {
    engine::RefPtr<engine::Array> copy = NewArray();
    copy->reserve(saved->count());
    for (engine::Ref* element : *saved) {
        if (engine::is<T>(element))
            copy->addObject(element);
        else
            record_value::LogWrongKind(owner, key + " element", record_value::KindName<T>());
    }
    return copy;
}

// A saved flag: any non-zero integer is true. False when missing.
inline bool ReadFlag(const engine::Dictionary* data, const std::string& key, const record_value::Owner& owner,
                     bool* out) {
    int value = 0;
    if (!record_value::ReadInt(data, key, owner, &value)) return false;
    *out = value != 0;
    return true;
}

// The characters of a text element, null for anything else.
inline const char* TextOf(const engine::Ref* element) {
    const auto* text = engine::as<engine::String>(element);
    return text ? text->getCString() : nullptr;
}

// The records of kind named by the ids of a list, in list order; ids without
// a record (or of another class) are left out. Autoreleased.
template <class T>
engine::Array* RecordsOf(const engine::Array* ids, const char* kind) {
    engine::Array* records = engine::Array::create();
    ModelManager* model = GameDataAccess::model();
    if (!ids || !model) return records;
    records->reserve(ids->count());
    for (engine::Ref* id : *ids) {
        if (T* record = engine::as<T>(model->FindUserDataByParentKeyByEntityId(kind, TextOf(id))))
            records->addObject(record);
    }
    return records;
}

}  // namespace user_record

// The static record of this record as T, checked (see StaticOf).
#define PM_STATIC_OF(T, source_path) user_record::StaticOf<T>(this, (source_path), __func__, __LINE__)
// The model, checked.
#define PM_MODEL(source_path) user_record::Model((source_path), __func__, __LINE__)
