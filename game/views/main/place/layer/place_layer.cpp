/*
 * Sets up the engine layer, then stores the scene and its manager; a null scene leaves both null.
 */
#include "views/main/place/layer/place_layer.h"

#include "views/main/place/place_scene.h"

PlaceLayer::PlaceLayer() = default;
PlaceLayer::~PlaceLayer() = default;

bool PlaceLayer::InitWithScene(PlaceScene* scene) {
    if (!engine::Layer::init()) return false;
    scene_ = scene;
    manager_ = scene ? scene->game_manager() : nullptr;
    return true;
}
