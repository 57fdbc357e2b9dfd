/*
 * Holds the published model and locale manager in two function-local statics, each created empty
 * on first use. Setting one replaces the reference held before. The getters hand out plain
 * pointers, so a caller that keeps one past a replacement or Reset needs its own reference.
 */
#include "manager/model_manager/game_data_access.h"

#include "engine/base/Ref.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"

namespace {

engine::RefPtr<ModelManager>& Model() {
    static engine::RefPtr<ModelManager> model;
    return model;
}

engine::RefPtr<LocaleManager>& Locale() {
    static engine::RefPtr<LocaleManager> locale;
    return locale;
}

}  // namespace

ModelManager* GameDataAccess::model() {
    return Model().get();
}

void GameDataAccess::set_model(ModelManager* model) {
    Model() = engine::RefPtr<ModelManager>(model);
}

LocaleManager* GameDataAccess::locale_manager() {
    return Locale().get();
}

void GameDataAccess::set_locale_manager(LocaleManager* locale_manager) {
    Locale() = engine::RefPtr<LocaleManager>(locale_manager);
}

void GameDataAccess::Reset() {
    Model().reset();
    Locale().reset();
}
