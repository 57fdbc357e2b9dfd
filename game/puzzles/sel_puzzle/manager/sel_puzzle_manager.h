#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/sel_puzzle/model/sel_puzzle_model.h"

class SelPuzzleSprite;
class SelPuzzleView;

// Pick the object: a picture with objects on it; the player taps the one
// that answers the question. The tapped object lights up (its back-light
// shows) and the choice is reported without the correct effect; the frame's
// decision judges it. Made by the mini-puzzle board for "p_code_N" and
// "p_key_1": Init(frame) reads the arguments, RunPuzzle builds the board.
//
// Pictures are named after the image key (the "system_key" argument): the
// atlas "<image key>.plist" with "<image key>_bg.png", "<image key>_objN.png"
// and "<image key>_objN_BL.png".
class SelPuzzleManager : public PuzzleAbstract {
public:
    SelPuzzleManager();
    ~SelPuzzleManager() override;

    void Init(PuzzleRootLayer* frame) override;
    // MakeView.
    void RunPuzzle() override;
    // Lights the first answer object and reports solved with the effect.
    void RunPuzzleComplete() override;
    // Nothing to stop.
    void StopPuzzle() override;

    // The view under the frame's game board, and a copy of its objects.
    void MakeView();
    // Object `index` (from 1) was tapped: it alone shows its back-light.
    void TappedObject(int index);
    void CheckComplete();
    PuzzleRootLayer* RootLayer() const { return root_layer_; }

    const SelPuzzleModel& model() const { return model_; }
    SelPuzzleView* view() const { return view_.get(); }
    const std::vector<SelPuzzleSprite*>& objects() const { return objects_; }
    bool is_correct() const { return model_.is_correct(); }

private:
    void ShowBacklights();

    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: the frame outlives its kind
    SelPuzzleModel model_;
    engine::RefPtr<SelPuzzleView> view_;
    std::vector<SelPuzzleSprite*> objects_;  // the view's
};
