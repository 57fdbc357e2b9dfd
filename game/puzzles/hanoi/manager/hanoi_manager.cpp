/*
 * Runs one puzzle from the record's two counts to the solved report. ResetWithData resets the
 * model and builds a layer on it, RunPuzzle then opens the layer to touches, and a move made there
 * comes back through CheckComplete to the root layer. Init has to come first, because without a
 * root layer and its game board no layer is built.
 */
#include "puzzles/hanoi/manager/hanoi_manager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "model/static/abstract_static_data.h"
#include "model/user/user_puzzle.h"
#include "puzzles/hanoi/layer/hanoi_layer.h"
#include "puzzles/puzzle_args.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

HanoiManager::HanoiManager() = default;

HanoiManager::~HanoiManager() {
    StopPuzzle();
}

void HanoiManager::Init(PuzzleRootLayer* root) {
    root_layer_ = root;
}

void HanoiManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    static_data_ = puzzle ? puzzle->static_data() : nullptr;
    engine::Dictionary* args = puzzle ? puzzle->GetArgs() : nullptr;
    const char* key = static_data_ ? static_data_->system_key() : nullptr;
    // Set before the counts are applied, because the new layer reads it while it is being built.
    image_background_ = engine::formatString("%s_bg.png", key ? key : "");
    int towers = 0, discs = 0;
    puzzle_args::Int(args, "tower_num", towers);
    puzzle_args::Int(args, "block_num", discs);
    ResetWithData(towers, discs);
}

void HanoiManager::ResetWithData(int towers, int discs) {
    // Has to run while layer_ is still set, or the old board could not be unregistered from
    // touches.
    StopPuzzle();
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_ = nullptr;
    }
    tower_num_ = towers;
    block_num_ = discs;
    // A refused count (the failed check) leaves a board without towers.
    model_.Reset(towers, discs);
    if (!root_layer_ || !root_layer_->game_board()) return;
    auto* layer = new HanoiLayer;
    if (layer->initWithGameManager(this)) {
        layer_ = layer;
        root_layer_->game_board()->addChild(layer_);
    }
    layer->release();
}

void HanoiManager::RunPuzzle() {
    if (!layer_) return;
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    if (!touches->isRegistered(layer_))
        touches->addTargetedDelegate(layer_, HanoiLayer::kTouchPriority, true);
    is_running_ = true;
}

void HanoiManager::StopPuzzle() {
    if (layer_) engine::Director::shared().getTouchDispatcher()->removeDelegate(layer_);
    is_running_ = false;
}

bool HanoiManager::IsPuzzleCompleted(const std::vector<int>& stick) const {
    // Only the height is compared, since the model's moves never put a larger disc on a smaller
    // one. playable() matters after a refused reset: with 3 towers and 0 discs block_num_ is 0,
    // and an empty list would otherwise count as solved.
    return model_.playable() && static_cast<int>(stick.size()) == block_num_;
}

void HanoiManager::CheckComplete(const std::vector<int>& stick) {
    if (root_layer_) root_layer_->UpdateUserSolution(IsPuzzleCompleted(stick), true);
}

void HanoiManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&HanoiManager::RetryLogic));
}

void HanoiManager::RetryLogic() {
    StopPuzzle();
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
    ResetWithData(user_puzzle_);
    RunPuzzle();
    // The fresh board's own state: the frame must not keep the last board's.
    if (layer_) CheckComplete(layer_->last_stick());
}

void HanoiManager::RunPuzzleComplete() {
    if (!model_.ShowAnswer()) return;
    if (layer_) {
        // ShowAnswer changes only the model, so the sprites and the caption are brought in line
        // before the report.
        layer_->PlaceDiscs();
        layer_->ReleasePickedBlock();
        CheckComplete(layer_->last_stick());
    }
}
