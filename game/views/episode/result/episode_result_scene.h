#pragma once

#include "views/base/layer/base_scene.h"

class ArticleStatic;
class EpisodeResultLayer;

// The end-of-episode newspaper: the episode's article to the epilogue
// music, a store-review request the first time a further episode is
// cleared, and a close button back to the episode list. The back key does
// nothing here.
class EpisodeResultScene : public BaseScene {
public:
    static constexpr int kLayerZOrder = 1;
    static constexpr int kLayerTag = 1;

    EpisodeResultScene();
    ~EpisodeResultScene() override;

    // (Re)builds the layer for the article.
    void ResetGameData(ArticleStatic* article);
    void ReleaseLayers();

    EpisodeResultLayer* result_layer() const { return result_layer_; }

private:
    EpisodeResultLayer* result_layer_ = nullptr;  // owned, also a child
};
