/*
 * Connects the balance model, its board layer and the puzzle root. ResetByData reads the arguments
 * into the model, loads the atlas and then builds the layer, which makes its sprites from that
 * atlas. Results go to the root through UpdateUserSolution, from CheckFinish or from ShowAnswer.
 */
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"

#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/balance_puzzle/entity/balances_weight_sprite.h"
#include "puzzles/balance_puzzle/layer/balances_layer.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/balance_puzzle/manager/balance_puzzle_manager";

}  // namespace

BalancePuzzleManager::BalancePuzzleManager() = default;

// The layer goes first: it keeps a plain pointer to this manager, and its sprites use the frames
// unloaded last.
BalancePuzzleManager::~BalancePuzzleManager() {
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_.reset();
    }
    UnloadFrames();
}

void BalancePuzzleManager::Init(PuzzleRootLayer* root) {
    puzzle_root_ = root;
}

void BalancePuzzleManager::RunPuzzleComplete() {
    ShowAnswer();
}

void BalancePuzzleManager::ResetByData(UserPuzzle* puzzle) {
    LoadData(puzzle);
    LoadView();
}

// Reports an unsolved pan as well as a solved one.
void BalancePuzzleManager::CheckFinish() {
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(model_.IsSolved(), true);
}

const char* BalancePuzzleManager::GetSystemKey() const {
    return user_puzzle_ ? user_puzzle_->system_key() : nullptr;
}

void BalancePuzzleManager::ShowAnswer() {
    if (!model_.ShowAnswer()) {
        // No combination balances: the board stays as it is and reports what
        // it shows.
        CheckFinish();
        return;
    }
    if (layer_) {
        // Sends each weight back to its shadow, which also clears whatever the player had put on
        // the pan.
        layer_->weight_object_dic()->forEach([&](int, engine::Ref* value) {
            if (auto* weight = engine::as<BalancesWeightSprite>(value)) layer_->AddToContainer(weight);
        });
        // AddToContainer emptied the model's pan: the answer goes back on in
        // its order.
        for (int value : model_.FindAnswer())
            if (auto* weight = engine::as<BalancesWeightSprite>(layer_->weight_object_dic()->objectForKey(value)))
                layer_->AddToFloor(weight);
    }
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(true, true);
}

void BalancePuzzleManager::LoadData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    const BalanceModel::Problems problems = model_.ResetByArgs(puzzle ? puzzle->GetArgs() : nullptr);
    // A pan without room can hold no weight and no answer can be searched.
    if (problems.no_room) PM_FAILED_CHECK(kSourcePath);
    // One report for each extra entry: the weights 3, 3, 3 give two.
    for (std::size_t i = 0; i < problems.repeated_weights.size(); ++i) PM_FAILED_CHECK(kSourcePath);
}

void BalancePuzzleManager::LoadView() {
    LoadFrames();
    LoadLayer();
}

// A filled atlas_ marks the frames as loaded, so later resets skip this until UnloadFrames clears
// it.
void BalancePuzzleManager::LoadFrames() {
    const char* key = GetSystemKey();
    if (!key || !atlas_.empty()) return;
    atlas_ = std::string(key) + ".plist";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_);
}

// Drops the old board before building, so a failed build leaves none. layer_ is set last, and
// layer() is null while the new layer is being built.
void BalancePuzzleManager::LoadLayer() {
    if (layer_) {
        layer_->removeFromParentAndCleanup(true);
        layer_.reset();
    }
    if (!puzzle_root_ || !puzzle_root_->game_board()) return;
    auto layer = engine::RefPtr<BalancesLayer>::adopt(new BalancesLayer);
    if (!layer->initByManager(this)) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::Node* board = puzzle_root_->game_board();
    board->addChild(layer.get());
    layer->setContentSize(board->getContentSize());
    layer_ = layer;
}

void BalancePuzzleManager::UnloadFrames() {
    if (atlas_.empty()) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_);
    atlas_.clear();
}
