/*
 * Connects the frame, the model and the view. Init must come before RunPuzzle, because the view
 * reads the parsed model while it is built. A tap changes the model first; the back-lights and the
 * report to the frame are then both derived from it.
 */
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"

#include "model/user/user_puzzle.h"
#include "puzzles/sel_puzzle/entity/sel_puzzle_sprite.h"
#include "puzzles/sel_puzzle/view/sel_puzzle_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/sel_puzzle/manager/sel_puzzle_manager";

}  // namespace

SelPuzzleManager::SelPuzzleManager() = default;

SelPuzzleManager::~SelPuzzleManager() {
    objects_.clear();
    if (view_) view_->removeFromParent();
}

void SelPuzzleManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
    UserPuzzle* puzzle = frame ? frame->GetUserPuzzle() : nullptr;
    model_.Parse(puzzle ? puzzle->GetArgs() : nullptr, kSourcePath);
}

void SelPuzzleManager::RunPuzzle() {
    MakeView();
}

void SelPuzzleManager::MakeView() {
    if (view_) view_->removeFromParent();
    view_ = engine::RefPtr<SelPuzzleView>::adopt(new SelPuzzleView);
    view_->Init(this);
    if (engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr) {
        view_->setPosition(engine::Point(0, 0));
        board->addChild(view_.get());
    }
    // The earlier pointers belonged to the replaced view, so the list is renewed before
    // ShowBacklights walks it.
    objects_ = view_->EntityVec();
    ShowBacklights();
}

void SelPuzzleManager::TappedObject(int index) {
    model_.Tap(index);
    ShowBacklights();
    CheckComplete();
}

void SelPuzzleManager::CheckComplete() {
    if (root_layer_) root_layer_->UpdateUserSolution(model_.is_correct(), false);
}

void SelPuzzleManager::RunPuzzleComplete() {
    // With no answer to show, nothing is lit or reported.
    if (!model_.ShowAnswer(kSourcePath)) return;
    ShowBacklights();
    CheckComplete();
    if (root_layer_) root_layer_->UpdateUserSolution(true, true);
}

void SelPuzzleManager::StopPuzzle() {}

void SelPuzzleManager::ShowBacklights() {
    // Sprites count from 1, so a lit index of 0 turns every back-light off.
    for (SelPuzzleSprite* object : objects_) object->BacklightVisible(object->index() == model_.lit_index());
}
