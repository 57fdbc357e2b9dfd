#include "views/main/place/place_scene.h"

PlaceScene::PlaceScene() = default;
PlaceScene::~PlaceScene() = default;

void PlaceScene::ResetGameData(UserAction*) {
    // The manager, the layers and the curtain with the pending action are
    // still to come.
}
