// The place screen's controller: the story steps of items and notes, the
// item popups and the prologue.

#include "controller/data_controller.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/item_static.h"
#include "model/user/user_action.h"
#include "utils/assert_util.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_d_type.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/prologue/layer/prologue_popup_layer.h"

namespace {

// Carries out the story steps that give, change or reveal items, take notes and show the prologue.
// A handler returns the next action for the loop in HandleAction to run, or null with waiting_ set
// while a popup or the notebook is on screen. Popup steps are not executed when shown: the click
// callback recovers the action from the popup, executes it and gives the result to HandleAction.
const char* const kSourcePath = "views/main/place/manager/place_manager-item";

// The item gain that shows its picture; any other value is taken at once.
constexpr int kShowsItem = 1;

}  // namespace

UserAction* PlaceManager::HandleNoteTakeAction(UserAction* action) {
    // The note is taken before the notebook shows it; closing the notebook
    // goes on with the chain.
    UserAction* next = Execute(action);
    OpenNoteWithNextAction(next);
    // Null with waiting_ set means a pause. Without the flag HandleAction would take the null as
    // the chain's end and start a deferred entry action behind the notebook.
    waiting_ = true;
    return nullptr;
}

UserAction* PlaceManager::HandleItemGetAction(UserAction* action) {
    if (action->GetTargetValue() == kShowsItem) return ShowItemGetPopup(action);
    return Execute(action);
}

UserAction* PlaceManager::ShowItemGetPopup(UserAction* action) {
    DataController* data = DataController::SharedController();
    auto* item = data->model() ? engine::as<ItemStatic>(data->model()->FindStaticDataBySystemKey(
                                     "items", action->GetTargetKey()))
                               : nullptr;
    if (!item) {
        // Nothing to show: the step runs without its popup and the chain
        // goes on.
        PM_FAILED_CHECK(kSourcePath);
        return Execute(action);
    }
    LocaleManager* locale = data->locale_manager();
    const char* text = locale ? locale->LocaledStr(nullptr, "acquire_item", item->GetName()) : "acquire_item";
    auto* popup = new CenterPopDType;
    popup->Init(this, item->GetBagImageName(), text, engine::objectHandler(&PlaceManager::OnItemGetClicked));
    // The chain goes on from the button's callback, so the popup offers no close button beside it.
    popup->SetCloseButtonVisible(false);
    OpenStoryPopup(popup, action);
    return nullptr;
}

void PlaceManager::OnItemGetClicked(engine::Ref* popup) {
    engine::RefPtr<PlaceManager> keep(this);
    // Taken before popup_action_ is reset, which may drop the last reference to the action.
    engine::RefPtr<UserAction> action(PopupAction(popup));
    popup_action_.reset();
    HandleAction(Execute(action.get()));
}

UserAction* PlaceManager::HandleItemStateAction(UserAction* action) {
    UserAction* next = Execute(action);
    // Drawn after Execute, so the background shows the item's new state; the other order would
    // leave the old one on screen.
    if (place_scene()) place_scene()->background_layer()->RefreshItems();
    return next;
}

UserAction* PlaceManager::HandleItemRevealAction(UserAction* action) {
    const char* key = action->GetTargetKey();
    // A target key of "key" gives "key_thumb.png". A null key gives "_thumb.png", since a
    // std::string must not be built from null.
    const std::string picture = std::string(key ? key : "") + "_thumb.png";
    auto* popup = new CenterPopDType;
    popup->Init(this, picture.c_str(), center_popup::LocalizedText("btn_confirm"),
                engine::objectHandler(&PlaceManager::OnItemRevealClicked));
    popup->SetCloseButtonVisible(false);
    OpenStoryPopup(popup, action);
    return nullptr;
}

void PlaceManager::OnItemRevealClicked(engine::Ref* popup) {
    engine::RefPtr<PlaceManager> keep(this);
    engine::RefPtr<UserAction> action(PopupAction(popup));
    popup_action_.reset();
    HandleAction(Execute(action.get()));
}

UserAction* PlaceManager::HandleShowPrologueAction(UserAction* action) {
    auto* popup = new ProloguePopupLayer;
    popup->init(action, this, engine::objectHandler(&PlaceManager::OnPrologueClose));
    popup_action_ = action;
    popup->OpenPopup(true, true);
    popup->release();
    waiting_ = true;
    return nullptr;
}

void PlaceManager::OnPrologueClose(engine::Ref* sender) {
    engine::RefPtr<PlaceManager> keep(this);
    auto* popup = dynamic_cast<BasePopup*>(sender);
    engine::RefPtr<UserAction> action(PopupAction(sender));
    popup_action_.reset();
    UserAction* next = Execute(action.get());
    // Execute returns a bare pointer, so this holds the next action while closing the popup
    // releases whatever it owns.
    engine::RefPtr<UserAction> hold(next);
    // This callback closes its popup itself, before the chain goes on, so that a popup opened by
    // the next step comes after the close.
    if (popup) popup->ClosePopup();
    HandleAction(next);
}
