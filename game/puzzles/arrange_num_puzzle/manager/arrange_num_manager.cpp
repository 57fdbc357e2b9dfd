/*
 * Connects the puzzle's model, its node and the surrounding puzzle layer. Moves arrive as sprites,
 * are translated to numbers and cell indices for the model, and are then shown by refreshing the
 * node. Init must run before the puzzle is reset or played, because most calls quietly do nothing
 * without a model or node. CheckComplete reports the outcome to the root layer.
 */
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"

#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_block.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot.h"
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/arrange_num_puzzle/manager/arrange_num_manager";

}  // namespace

ArrangeNumManager::ArrangeNumManager() = default;

ArrangeNumManager::~ArrangeNumManager() {
    // The node goes first, as its blocks and cells reach the model through this manager. The
    // frames go last, once the node has been released.
    if (node_) {
        node_->removeFromParentAndCleanup(true);
        node_.reset();
    }
    model_.reset();
    UnloadFrames();
}

void ArrangeNumManager::Init(PuzzleRootLayer* root) {
    // The root layer comes first because LoadNode needs its game board, and the frames precede the
    // node whose sprites are made from them.
    set_root_layer(root);
    LoadFrames();
    LoadModel();
    LoadNode();
}

void ArrangeNumManager::RunPuzzle() {}

void ArrangeNumManager::RunPuzzleComplete() {
    if (!model_ || !node_ || model_->solution().empty()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // A solution that is too short or names a missing cell is bad data;
    // what it can place is placed.
    if (!model_->ShowAnswer()) PM_FAILED_CHECK(kSourcePath);
    node_->Refresh();
    // Reported from the model like a player's move, so a partly placed answer does not pass as
    // complete by itself.
    CheckComplete();
}

void ArrangeNumManager::RunAutoRestart() {
    ReturnInvalidBlocks();
}

void ArrangeNumManager::ResetByUserPuzzle(UserPuzzle* puzzle) {
    if (!model_ || !node_) return;
    // The model is reset before the node, whose blocks and cells ask it where things lie. A null
    // puzzle resets it with null arguments.
    const ArrangeNumModel::Problems problems = model_->ResetByArgs(puzzle ? puzzle->GetArgs() : nullptr);
    // A missing cell that names no cell of the grid is bad data; the grid
    // is built without it.
    for (std::size_t i = 0; i < problems.unknown_invalid_coords.size(); ++i) PM_FAILED_CHECK(kSourcePath);
    node_->ResetByUserPuzzle(puzzle);
}

// Passes on false as well as true, so the layer also learns when a move breaks a finished
// arrangement.
void ArrangeNumManager::CheckComplete() {
    if (root_layer_ && model_) root_layer_->UpdateUserSolution(model_->IsComplete(), true);
}

ArrangeNumDestSlot* ArrangeNumManager::GetDestSlot(const engine::Point& point) const {
    return node_ ? node_->GetDestSlot(point) : nullptr;
}

void ArrangeNumManager::ReturnToSlot(ArrangeNumBlock* block) {
    if (!block || !model_) return;
    model_->ReturnToSlot(static_cast<int>(block->number()));
    if (node_) node_->Refresh();
}

void ArrangeNumManager::ReturnInvalidBlocks() {
    if (!model_) return;
    model_->ReturnInvalidBlocks();
    if (node_) node_->Refresh();
}

void ArrangeNumManager::PutBlock(ArrangeNumBlock* block, ArrangeNumDestSlot* cell) {
    if (!block || !cell || !model_) return;
    model_->PutBlock(static_cast<int>(block->number()), model_->CellIndex(cell->cell_key()));
    // Refreshes the whole node, since a drop can also move the block that lay there. The solved
    // test is left to the caller, as in ArrangeNumBlock::Arrange.
    if (node_) node_->Refresh();
}

void ArrangeNumManager::set_node(ArrangeNumNode* node) {
    node_ = node;
}

void ArrangeNumManager::LoadFrames() {
    frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void ArrangeNumManager::UnloadFrames() {
    // Removes the atlas only if this manager's own load succeeded; clearing the flag makes a
    // second call harmless.
    if (!frames_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
    frames_loaded_ = false;
}

void ArrangeNumManager::LoadModel() {
    if (!model_) model_ = std::make_unique<ArrangeNumModel>();
}

void ArrangeNumManager::LoadNode() {
    if (node_ || !root_layer_ || !root_layer_->game_board()) return;
    auto node = engine::RefPtr<ArrangeNumNode>::adopt(new ArrangeNumNode);
    // On failure node_ stays null, and later calls skip the node.
    if (!node->initByManager(this)) return;
    engine::Node* board = root_layer_->game_board();
    board->addChild(node.get());
    node->setContentSize(board->getContentSize());
    node_ = node;
}
