/*
 * Connects the quiz's model and layer to the puzzle frame. ResetWithData loads the arguments into
 * the model and then builds a new layer from it; RunPuzzle makes the choices count. A tapped tag
 * comes back through CheckComplete, which records it and sends the verdict to the root layer.
 */
#include "puzzles/clock_puzzle/manager/clock_puzzle_manager.h"

#include "engine/menu/MenuItem.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_puzzle.h"
#include "puzzles/clock_puzzle/layer/clock_puzzle_layer.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/clock_puzzle/manager/clock_puzzle_manager";

}  // namespace

ClockPuzzleManager::ClockPuzzleManager() = default;

// The layer holds a plain pointer to this manager, so it is taken off the board here.
ClockPuzzleManager::~ClockPuzzleManager() {
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_.reset();
    }
}

void ClockPuzzleManager::Init(PuzzleRootLayer* root) {
    root_layer_ = root;
}

void ClockPuzzleManager::RunPuzzle() {
    model_.Run();
}

void ClockPuzzleManager::StopPuzzle() {
    model_.Stop();
}

void ClockPuzzleManager::RunPuzzleComplete() {
    if (!layer_) return;
    // Uses the tap handler, so the sound, the mark and the report follow as usual, and nothing
    // happens unless the play is running.
    if (engine::MenuItem* answer = layer_->GetAnswerNode(model_.solution())) layer_->OnAnswerTouched(answer);
}

void ClockPuzzleManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    puzzle_static_ = puzzle ? engine::as<PuzzleStatic>(puzzle->static_data()) : nullptr;
    StopPuzzle();
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_.reset();
    }
    // A right answer that is none of the answers makes every choice wrong.
    if (!model_.ResetByArgs(puzzle ? puzzle->GetArgs() : nullptr, puzzle ? puzzle->system_key() : nullptr))
        PM_FAILED_CHECK(kSourcePath);
    engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr;
    // Without a board the model is loaded but there is no layer.
    if (!board) return;
    auto layer = engine::RefPtr<ClockPuzzleLayer>::adopt(new ClockPuzzleLayer);
    if (!layer->InitWithGameManager(this)) return;
    board->addChild(layer.get());
    // Kept only once built and added, so layer_ stays null if the set-up fails.
    layer_ = layer;
}

void ClockPuzzleManager::CheckComplete(int tag) {
    model_.Choose(tag);
    if (root_layer_) root_layer_->UpdateUserSolution(model_.IsPuzzleCompleted(tag), false);
}
