/*
 * Keeps the retained list of the player's episodes and turns a choice from it into a place screen.
 * StartNew and Continue first have DataController switch to the episode and only then read back
 * its place, mission or step, so that order matters. Both lead to OpenPlaceScene, and Continue
 * hands over to StartNew when the player has no progress worth resuming.
 */
#include "views/episode/choice/manager/episode_choice_manager.h"

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "model/user/user_episode.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"
#include "views/main/place/place_scene.h"

namespace {

const char* const kSourcePath = "views/episode/choice/manager/episode_choice_manager";

// The place screen with the pending action in place of the running scene.
void OpenPlaceScene(UserAction* action) {
    // The scene is filled before it replaces the running one. The director holds its own
    // reference, so the one from new can go.
    auto* scene = new PlaceScene;
    scene->init();
    scene->ResetGameData(action);
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

}  // namespace

EpisodeChoiceManager::EpisodeChoiceManager() = default;

EpisodeChoiceManager::~EpisodeChoiceManager() {
    set_episode_list(nullptr);
    scene_ = nullptr;
}

bool EpisodeChoiceManager::InitWithScene(EpisodeChoiceScene* scene) {
    scene_ = scene;
    LoadEpisodeData();
    return true;
}

void EpisodeChoiceManager::LoadEpisodeData() {
    set_episode_list(DataController::SharedController()->GetEpisodeList());
}

void EpisodeChoiceManager::set_episode_list(engine::Array* list) {
    // The same list again changes nothing; null just lets go of the old one, as the destructor
    // does.
    if (list == episode_list_) return;
    if (list) list->retain();
    if (episode_list_) episode_list_->release();
    episode_list_ = list;
}

void EpisodeChoiceManager::StartNew(const char* episode_entity_id) {
    DataController* data = DataController::SharedController();
    data->ReStartEpisode(episode_entity_id);
    UserPlace* place = data->GetCurUserPlace();
    UserAction* action = place ? data->MoveToPlace(place->entity_id(), false) : nullptr;
    OpenPlaceScene(action);
}

void EpisodeChoiceManager::Continue(const char* episode_entity_id) {
    DataController* data = DataController::SharedController();
    data->ContinueEpisode(episode_entity_id);
    UserEpisode* episode = data->GetCurEpisode();
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // A finished episode's newspaper is already on its way; the rule below
    // would wipe the episode under it (a one-mission episode ends in its
    // first mission).
    if (episode->is_complete()) return;
    UserMission* mission = episode->GetCurUserMission();
    const char* first_mission = episode->GetFirstMissionKey();
    // With either key missing the mission does not count as the first, so the episode is resumed,
    // not restarted.
    const bool in_first_mission = mission && first_mission && mission->system_key() &&
                                  StringUtil::isEqual(mission->system_key(), first_mission);
    if (!mission || in_first_mission) {
        StartNew(episode_entity_id);
        return;
    }
    UserAction* action = episode->GetCurAction();
    // With no step pending, the action comes from moving to the current place; it stays null if
    // there is no place.
    if (!action) {
        UserPlace* place = data->GetCurUserPlace();
        if (place) action = data->MoveToPlace(place->entity_id(), false);
    }
    OpenPlaceScene(action);
}
