#pragma once

class LocaleManager;
class ModelManager;

// How records reach the model and the text look-ups that the data controller
// owns. Records are built while the model loads and then ask the model for
// other records, so the model is published before its loading step runs
// (ModelManager::init publishes itself); the locale manager is published
// once it exists, after the model has loaded. Both are retained here until
// replaced or Reset(). Main thread only.
class GameDataAccess {
public:
    static ModelManager* model();
    static void set_model(ModelManager* model);

    // Null until published: look-ups then answer their key, as without a
    // locale file.
    static LocaleManager* locale_manager();
    static void set_locale_manager(LocaleManager* locale_manager);

    // Drops both references: the end of a data controller's life (and of a
    // test).
    static void Reset();
};
