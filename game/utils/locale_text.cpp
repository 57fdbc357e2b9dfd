/*
 * Looks up screen texts through the data controller's locale manager, fetched at each call; the
 * null passed first stands for the group, and a null manager makes the key the answer.
 */
#include "utils/locale_text.h"

#include "controller/data_controller.h"
#include "manager/locale_manager/locale_manager.h"

const char* LocaleText(const char* key) {
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    return locale ? locale->LocaledStr(nullptr, key) : key;
}

const char* LocaleText(const char* key, const char* argument) {
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    return locale ? locale->LocaledStr(nullptr, key, argument) : key;
}
