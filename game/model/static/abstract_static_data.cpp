/*
 * Gives static records their keys and the shared helpers for text and lookups. Initialising sets
 * the category, reads the system key and then lets the subclass read its own members through
 * UnMarshalling. The lookups and localized texts go through GameDataAccess, so they depend on what
 * it provides at the time of the call.
 */
#include "model/static/abstract_static_data.h"

#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/record_value_reader.h"
#include "utils/assert_util.h"

namespace {
const char* const kSourcePath = "model/static/abstract_static_data";
}

AbstractStaticData::~AbstractStaticData() = default;

bool AbstractStaticData::initByParentKeyByData(const char* parent_key, engine::Dictionary* data) {
    if (!parent_key || !data) PM_FAILED_CHECK(kSourcePath);
    // The category comes first because LoadSystemKey names it when it logs a key of the wrong
    // kind; the system key is read before UnMarshalling so that overrides can use it.
    set_parent_key(parent_key);
    LoadSystemKey(data);
    UnMarshalling(data);
    return true;
}

void AbstractStaticData::UnMarshalling(engine::Dictionary*) {}

void AbstractStaticData::LoadSystemKey(engine::Dictionary* data) {
    static const std::string kSystemKey = "system_key";
    const record_value::Owner owner{"velto_data.json", parent_key(), ""};
    const char* key = record_value::ReadText(data, kSystemKey, owner);
    // A missing key and one that is not text both end here, and the system key is left unset.
    if (!key) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    set_system_key(key);
}

const char* AbstractStaticData::LocalizedText(const char* group, const char* key, const char* argument) {
    if (!key) return "";
    LocaleManager* locale = GameDataAccess::locale_manager();
    if (!locale) return key;
    return argument ? locale->LocaledStr(group, key, argument) : locale->LocaledStr(group, key);
}

engine::String* AbstractStaticData::KeyWithSuffix(const char* suffix) const {
    return engine::String::create(std::string(KeyOrEmpty()) + suffix);
}

const char* AbstractStaticData::KeyOrEmpty() const {
    const char* key = system_key();
    return key ? key : "";
}

AbstractStaticData* AbstractStaticData::FindStaticRecord(const char* category, const char* key) {
    ModelManager* model = GameDataAccess::model();
    if (!model) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    return model->FindStaticDataBySystemKey(category, key);
}
