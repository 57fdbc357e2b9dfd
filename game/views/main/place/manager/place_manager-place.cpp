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

const char* const kSourcePath = "views/main/place/manager/place_manager-place";

// The steps that need no screen of their own: after a move they still run
// on the screen being left, as the move itself did.
bool RunsAtOnce(UserAction* action) {
    switch (action->GetType()) {
        case kPM_ACTION_REMOVE_NOTE:
        case kPM_ACTION_REMOVE_ITEM:
        case kPM_ACTION_CHANGE_ITEM_STATE:
        case kPM_ACTION_CHANGE_ITEM_USE_PLACE:
        case kPM_ACTION_CHECK_EVENT_COUNT:
        case kPM_ACTION_REMOVE_EVENT:
        case kPM_ACTION_REGISTER_EVENT:
        case kPM_ACTION_REGISTER_DIALOGUE:
        case kPM_ACTION_PLAY_MUSIC:
        case kPM_ACTION_STOP_MUSIC:
        case kPM_ACTION_START_TUTORIAL:
            return true;
        case kPM_ACTION_ACQUIRE_ITEM:
            return action->GetTargetValue() != 1;
        default:
            return false;
    }
}

}  // namespace

UserAction* PlaceManager::HandleMoveToPlace(UserAction* action) {
    DataController* data = DataController::SharedController();
    engine::RefPtr<UserAction> move(action);
    engine::RefPtr<UserAction> next(Execute(action));
    while (next && RunsAtOnce(next.get())) {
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
    engine::RefPtr<UserAction> entry(DataController::SharedController()->MoveToPlace(id.c_str(), false));
    auto* scene = new PlaceScene;
    scene->init();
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
    if (place_scene()) place_scene()->bottom_menu_layer()->ReloadMovementTableView();
    HandleAction(next.get());
}
