// The place screen's controller: moves between places and unlocks.

#include "controller/data_controller.h"
#include "controller/event_action_controller.h"
#include "engine/director/Director.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/place_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_d_type.h"

namespace {

// Moves the game from place to place and announces unlocked ones. A story move runs here together
// with the steps after it that need no screen, and the rest of the chain travels to a new
// PlaceScene. A move by the player first asks the data controller whether touching the place
// yields an action, and goes there if it does not. Both kinds end in MoveToPlaceWithChain, which
// changes the data, builds the scene and then replaces the running one.
const char* const kSourcePath = "views/main/place/manager/place_manager-place";

}  // namespace

UserAction* PlaceManager::HandleMoveToPlace(UserAction* action) {
    DataController* data = DataController::SharedController();
    // Execute and the loop below may drop other references to the action, and its target key is
    // still read after them.
    engine::RefPtr<UserAction> move(action);
    engine::RefPtr<UserAction> next(Execute(action));
    // A move followed by a screenless step and a dialogue runs the first two here and leaves the
    // dialogue in next for the new scene.
    while (next && EventActionController::RunsWithoutScreen(next.get())) {
        // handled_ already holds the move, put there by HandleAction, so a chain that leads back
        // to it or repeats a step here is cut off instead of looping for good. A step without an
        // id is not checked.
        if (next->entity_id() && !handled_.insert(next->entity_id()).second) {
            PM_FAILED_CHECK(kSourcePath);
            next.reset();
            break;
        }
        if (UserEpisode* episode = data->GetCurEpisode()) episode->set_cur_action(next->entity_id(), true);
        next = Execute(next.get());
    }
    auto* place = data->model() ? engine::as<UserPlace>(data->model()->FindUserDataByParentKeyBySystemKey(
                                      UserPlace::kKind, move->GetTargetKey()))
                                : nullptr;
    if (!place) {
        // No place to go to: the chain goes on here.
        PM_FAILED_CHECK(kSourcePath);
        return next.get();
    }
    // What follows needs a screen: the new place's, which is the one that
    // will run, handles it before its own entry.
    MoveToPlaceWithChain(place->entity_id(), next.get());
    waiting_ = true;
    return nullptr;
}

void PlaceManager::MoveToPlace(const char* place_entity_id) {
    MoveToPlaceWithChain(place_entity_id, nullptr);
}

void PlaceManager::MoveToPlaceWithChain(const char* place_entity_id, UserAction* chain_next) {
    if (!place_entity_id) return;
    const std::string id(place_entity_id);
    engine::RefPtr<UserAction> next(chain_next);
    // The data moves first: LoadData takes the current place from the data controller, so a scene
    // initialised earlier would load the old one.
    engine::RefPtr<UserAction> entry(DataController::SharedController()->MoveToPlace(id.c_str(), false));
    auto* scene = new PlaceScene;
    scene->init();
    // The entry belongs to the new place itself. With a chain under way it goes along as the
    // second argument, so that the chain's next step runs first.
    if (next)
        scene->ResetGameDataAfterMove(next.get(), entry.get());
    else
        scene->ResetGameData(entry.get());
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

void PlaceManager::MoveToSelectedPlace() {
    if (!selected_place_ || !selected_place_->entity_id()) return;
    engine::RefPtr<PlaceManager> keep(this);
    const std::string id(selected_place_->entity_id());
    engine::RefPtr<UserAction> action(DataController::SharedController()->TouchPlace(id.c_str()));
    // An action returned for the touch takes precedence: it runs from this screen, with no walking
    // sound and no plain move.
    if (action) {
        HandleAction(action.get());
        return;
    }
    PMAudioEngine::SharedObject()->PlayWalking();
    MoveToPlace(id.c_str());
}

UserAction* PlaceManager::HandlePlaceUnlockAction(UserAction* action) {
    DataController* data = DataController::SharedController();
    auto* place = data->model() ? engine::as<PlaceStatic>(data->model()->FindStaticDataBySystemKey(
                                      "places", action->GetTargetKey()))
                                : nullptr;
    if (!place) {
        PM_FAILED_CHECK(kSourcePath);
        return Execute(action);
    }
    LocaleManager* locale = data->locale_manager();
    const char* text =
        locale ? locale->LocaledStr(nullptr, "unlock_place", place->GetName()) : "unlock_place";
    auto* popup = new CenterPopDType;
    popup->Init(this, place->GetPopupThumbImageName(), text,
                engine::objectHandler(&PlaceManager::OnPlaceUnlockClicked));
    popup->SetCloseButtonVisible(false);
    OpenStoryPopup(popup, action);
    return nullptr;
}

void PlaceManager::OnPlaceUnlockClicked(engine::Ref* popup) {
    engine::RefPtr<PlaceManager> keep(this);
    engine::RefPtr<UserAction> action(PopupAction(popup));
    popup_action_.reset();
    engine::RefPtr<UserAction> next(Execute(action.get()));
    // Reloaded after Execute, so the list can show the unlocked place, and before HandleAction,
    // whose next step may replace this scene.
    if (place_scene()) place_scene()->bottom_menu_layer()->ReloadMovementTableView();
    HandleAction(next.get());
}
