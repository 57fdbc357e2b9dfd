/*
 * Ties one puzzle record to a model, a board node and a texture atlas, and passes the solved state
 * on to the puzzle root. initByPuzzleRoot must succeed first, since a reset does nothing without
 * both model and node. Each reset then changes the atlas, refills the model and hands it to the
 * node, in that order.
 */
#include "puzzles/drug_puzzle/manager/drug_puzzle_manager.h"

#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_node.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/manager/drug_puzzle_manager";

}  // namespace

DrugPuzzleManager::DrugPuzzleManager() = default;

DrugPuzzleManager::~DrugPuzzleManager() {
    if (node_) {
        // The board may outlive the manager by a moment in the game board.
        node_->set_manager(nullptr);
        // The game board holds the node as a child too, so dropping node_ alone would leave it on
        // stage.
        node_->removeFromParent();
    }
    node_.reset();
    model_.reset();
    UnloadFrames();
}

bool DrugPuzzleManager::initByPuzzleRoot(PuzzleRootLayer* root) {
    set_puzzle_root(root);
    // LoadView reads the game board through puzzle_root_ without a test, so a null root must skip
    // it.
    if (root) {
        LoadModel();
        LoadView();
    }
    if (!puzzle_root_ || !model_ || !node_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void DrugPuzzleManager::LoadModel() {
    auto model = engine::RefPtr<DrugPuzzleModel>::adopt(new DrugPuzzleModel);
    if (model->init()) model_ = model;
}

void DrugPuzzleManager::LoadView() {
    engine::Node* board = puzzle_root_->game_board();
    if (!board) return;
    auto node = engine::RefPtr<DrugPuzzleNode>::adopt(new DrugPuzzleNode);
    if (!node->initByManager(this)) return;
    node->setContentSize(board->getContentSize());
    board->addChild(node.get());
    // Kept only once set up and attached, so a non-null node_ means a usable board.
    node_ = node;
}

void DrugPuzzleManager::LoadFrames(UserPuzzle* puzzle) {
    // atlas_ remembers a single file name, so the old atlas is unloaded before that name is
    // overwritten.
    UnloadFrames();
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    if (!key) return;
    atlas_ = std::string(key) + ".plist";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_);
}

void DrugPuzzleManager::UnloadFrames() {
    if (atlas_.empty()) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_);
    atlas_.clear();
}

void DrugPuzzleManager::ResetByUserPuzzle(UserPuzzle* puzzle) {
    if (!model_ || !node_) return;
    LoadFrames(puzzle);
    // The model is filled before the node is given it to show.
    model_->ResetByUserPuzzle(puzzle);
    node_->Reset(model_.get());
}

void DrugPuzzleManager::RunPuzzle() {
    // The board takes strokes from the moment it is on stage.
}

void DrugPuzzleManager::RunPuzzleComplete() {
    ShowAnswer();
}

void DrugPuzzleManager::CheckComplete() {
    if (!model_ || !puzzle_root_) return;
    puzzle_root_->UpdateUserSolution(model_->CheckComplete(), true);
}

void DrugPuzzleManager::ShowAnswer() {
    if (!model_) return;
    const bool drawn = model_->ShowAnswer();
    // The lines are refreshed even without an answer, because the model has removed the player's
    // lines by then.
    if (node_) node_->UpdateLinesFromModel();
    // A puzzle without an answer, or one whose answer does not make the
    // required regions, is not solved by showing it.
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(drawn && model_->CheckComplete(), true);
}
