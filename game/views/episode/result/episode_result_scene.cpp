/*
 * Shows one newspaper layer at a time: loading an article drops the old layer and fills a new one
 * before it becomes a child.
 */
#include "views/episode/result/episode_result_scene.h"

#include "views/episode/result/layer/episode_result_layer.h"

EpisodeResultScene::EpisodeResultScene() = default;

EpisodeResultScene::~EpisodeResultScene() {
    ReleaseLayers();
}

void EpisodeResultScene::ResetGameData(ArticleStatic* article) {
    ReleaseLayers();
    result_layer_ = new EpisodeResultLayer;
    result_layer_->InitWithScene(this);
    result_layer_->ReloadWithData(article);
    addChild(result_layer_, kLayerZOrder, kLayerTag);
}

void EpisodeResultScene::ReleaseLayers() {
    // Makes a second call harmless, as when the destructor follows an earlier release.
    if (!result_layer_) return;
    result_layer_->removeFromParentAndCleanup(true);
    result_layer_->release();
    result_layer_ = nullptr;
}
