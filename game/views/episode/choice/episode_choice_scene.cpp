/*
 * Owns the episode list's manager and layer as a pair; the layer borrows the manager, so teardown
 * drops the layer first and a reset builds the manager before it.
 */
#include "views/episode/choice/episode_choice_scene.h"

#include "views/episode/choice/layer/episode_choice_layer.h"
#include "views/episode/choice/manager/episode_choice_manager.h"

EpisodeChoiceScene::EpisodeChoiceScene() = default;

EpisodeChoiceScene::~EpisodeChoiceScene() {
    ReleaseLayers();
    if (game_manager_) game_manager_->release();
    game_manager_ = nullptr;
}

void EpisodeChoiceScene::ResetGameData() {
    ReleaseLayers();
    if (game_manager_) game_manager_->release();
    game_manager_ = new EpisodeChoiceManager;
    game_manager_->InitWithScene(this);

    choice_layer_ = new EpisodeChoiceLayer;
    choice_layer_->InitWithScene(this);
    // Filled before the layer is added, since entering it scrolls to a page of the loaded list.
    choice_layer_->ReloadData();
    addChild(choice_layer_, kLayerZOrder, kLayerTag);
}

void EpisodeChoiceScene::ReleaseLayers() {
    if (!choice_layer_) return;
    choice_layer_->removeFromParentAndCleanup(true);
    choice_layer_->release();
    choice_layer_ = nullptr;
}
