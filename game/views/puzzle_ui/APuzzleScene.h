#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "views/base/layer/base_scene.h"

class PuzzleRootLayer;
class UserPuzzle;

// The scene of one puzzle play, pushed over the place screen (or the puzzle
// collection) by the scene switcher and popped when the play ends. It holds
// the puzzle frame.
class APuzzleScene : public BaseScene {
public:
    // The root layer is made here; nothing is on the scene until Init.
    APuzzleScene();
    ~APuzzleScene() override;

    // The scene's set-up, then the frame for the puzzle. Without a puzzle:
    // the failed check, and false with nothing built.
    bool Init(UserPuzzle* puzzle, bool non_score);

    PuzzleRootLayer* RootLayer() const { return root_layer_.get(); }
    UserPuzzle* user_puzzle() const { return puzzle_; }

private:
    engine::RefPtr<PuzzleRootLayer> root_layer_;
    engine::RefPtr<engine::Dictionary> dictionary_;
    UserPuzzle* puzzle_ = nullptr;  // the model owns it
};
