/*
 * Connects the puzzle frame's commands to the matchstick board. Init creates the board and hangs
 * it under the frame's game board; show answer, undo and a confirmed retry are then passed on to
 * it. Retry takes two steps: RunRetry asks the frame, and RetryLogic is the handler it is given.
 */
#include "puzzles/stick/manager/stick_game_manager.h"

#include "config/template/singleton_template.h"
#include "puzzles/stick/layer/stick_game_layer.h"
#include "puzzles/stick/manager/sticks_manager.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

StickGameManager::StickGameManager() = default;

StickGameManager::~StickGameManager() {
    // The model goes with the play (the board keeps its own reference until
    // it goes too).
    Singleton<SticksManager>::Purge();
}

void StickGameManager::Init(PuzzleRootLayer* root) {
    root_ = root;
    game_layer_ = engine::RefPtr<StickGameLayer>::adopt(new StickGameLayer);
    game_layer_->init();
    game_layer_->Init(root, root ? root->GetUserPuzzle() : nullptr);
    if (root && root->game_board()) root->game_board()->addChild(game_layer_.get(), 0);
}

// Nothing to start: the board registers for touches itself when it enters the scene.
void StickGameManager::RunPuzzle() {}

void StickGameManager::RunPuzzleComplete() {
    if (game_layer_) game_layer_->RunPuzzleComplete();
}

void StickGameManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (root_) root_->RetryEventAlert(this, engine::voidHandler(&StickGameManager::RetryLogic));
}

void StickGameManager::RetryLogic() {
    if (game_layer_) game_layer_->StickRefreshCallback();
}

void StickGameManager::RunUndo() {
    PuzzleAbstract::RunUndo();
    if (game_layer_) game_layer_->RunUndo();
}
