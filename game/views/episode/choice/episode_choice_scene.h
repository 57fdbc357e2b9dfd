#pragma once

#include "views/base/layer/base_scene.h"

// The episode list scene. Callers construct it, run the scene base's
// init(), then ResetGameData(), and hand it to the director.
//
// Built so far: the scene itself. Its manager, its layer with the paging
// table of episode cards, the new-game and continue buttons and the title
// music come with the episode list's own screen work.
class EpisodeChoiceScene : public BaseScene {
public:
    EpisodeChoiceScene();
    ~EpisodeChoiceScene() override;

    // Builds the list from the data controller's episodes (still to come).
    void ResetGameData();
};
