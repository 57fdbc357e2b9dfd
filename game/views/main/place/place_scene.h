#pragma once

#include "views/base/layer/base_scene.h"

class UserAction;

// The place screen of the current episode's current place: the place
// picture with its items, the menus, the dialogue and every popup a story
// action needs. One scene per visit of a place.
//
// Built so far: the scene and its building step, so the episode list can
// open it. The manager, the layers and the entry into the place with the
// pending action come with the place screen's own work.
class PlaceScene : public BaseScene {
public:
    PlaceScene();
    ~PlaceScene() override;

    // Builds (or rebuilds) the whole screen and starts the entry into the
    // place with the pending action (may be null). Run after the scene
    // base's init.
    void ResetGameData(UserAction* action);
};
