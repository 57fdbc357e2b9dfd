/*
 * Fills the two-button dialog with the quit question and acts as its own target, so the base's
 * buttons call back into OnYes and OnNo.
 */
#include "views/popup/center_popup/exit_popup.h"

#include "engine/director/Director.h"
#include "views/popup/center_popup/localized_text.h"

bool ExitPopup::Init() {
    CenterPopAType::Init(this, center_popup::LocalizedText("quit_game"),
                         engine::objectHandler(&ExitPopup::OnYes), engine::objectHandler(&ExitPopup::OnNo));
    set_controlled_by_back(true);
    return true;
}

void ExitPopup::OnYes(engine::Ref*) {
    ExitGame();
}

// Empty because the base closes the dialog after the call.
void ExitPopup::OnNo(engine::Ref*) {}

void ExitPopup::ExitGame() {
    engine::Director::shared().end();
}
