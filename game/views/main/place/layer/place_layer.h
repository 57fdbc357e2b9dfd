#pragma once

#include "engine/scene/Layer.h"

class PlaceManager;
class PlaceScene;

// The base of every layer of the place screen: it knows its scene and the
// scene's manager (neither retained; the scene owns both).
class PlaceLayer : public engine::Layer {
public:
    PlaceLayer();
    ~PlaceLayer() override;

    // False when the layer's set-up fails; otherwise keeps the scene and
    // its manager. Every layer of the screen calls it first.
    virtual bool InitWithScene(PlaceScene* scene);

    PlaceScene* place_scene() const { return scene_; }
    PlaceManager* game_manager() const { return manager_; }

private:
    PlaceScene* scene_ = nullptr;
    PlaceManager* manager_ = nullptr;
};
