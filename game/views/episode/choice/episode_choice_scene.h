#pragma once

#include "views/base/layer/base_scene.h"

// The episode list. Only the way every caller builds it stands here (the
// constructor, the scene base's init, ResetGameData); the list itself, its
// manager and its layer come with the episode list's own work, which
// replaces this file.
class EpisodeChoiceScene : public BaseScene {
public:
    EpisodeChoiceScene();
    ~EpisodeChoiceScene() override;

    // Builds (or rebuilds) the screen.
    void ResetGameData();
};
