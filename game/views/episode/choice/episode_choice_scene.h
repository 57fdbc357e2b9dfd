#pragma once

#include "views/base/layer/base_scene.h"

class EpisodeChoiceLayer;
class EpisodeChoiceManager;

// The episode list: one card per episode on horizontal pages, with new game
// and continue below and the way back to the main menu. Every caller builds
// a new one: construct, init(), ResetGameData(), replace the running scene,
// drop its reference.
class EpisodeChoiceScene : public BaseScene {
public:
    static constexpr int kLayerZOrder = 1;
    static constexpr int kLayerTag = 1;

    EpisodeChoiceScene();
    ~EpisodeChoiceScene() override;

    // (Re)builds the manager with the player's episodes and the layer that
    // shows them.
    void ResetGameData();
    // Takes the layer off (with cleanup) and lets it go.
    void ReleaseLayers();

    EpisodeChoiceManager* game_manager() const { return game_manager_; }
    EpisodeChoiceLayer* choice_layer() const { return choice_layer_; }

private:
    EpisodeChoiceManager* game_manager_ = nullptr;  // owned
    EpisodeChoiceLayer* choice_layer_ = nullptr;    // owned, also a child
};
