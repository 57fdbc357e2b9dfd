/*
 * Looks a text up by key through the data controller's locale manager; without a manager,
 * "quit_game" comes back as "quit_game", so a caption still has something to show.
 */
#include "views/popup/center_popup/localized_text.h"

#include "controller/data_controller.h"
#include "manager/locale_manager/locale_manager.h"

namespace center_popup {

const char* LocalizedText(const char* key) {
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    return locale ? locale->LocaledStr(nullptr, key) : key;
}

}  // namespace center_popup
