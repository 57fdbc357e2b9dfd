#include "views/episode/choice/episode_choice_scene.h"

EpisodeChoiceScene::EpisodeChoiceScene() = default;
EpisodeChoiceScene::~EpisodeChoiceScene() = default;

void EpisodeChoiceScene::ResetGameData() {
    // The episode list's own work builds its manager and layer here.
}
