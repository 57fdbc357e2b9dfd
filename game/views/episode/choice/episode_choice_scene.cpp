#include "views/episode/choice/episode_choice_scene.h"

EpisodeChoiceScene::EpisodeChoiceScene() = default;
EpisodeChoiceScene::~EpisodeChoiceScene() = default;

void EpisodeChoiceScene::ResetGameData() {
    // The manager and the layer of episode cards come with the episode
    // list's own screen work.
}
