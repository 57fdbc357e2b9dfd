/*
 * Ties the circuit model to its board node and to the root layer around them. Init has to come
 * before ResetByUserPuzzle, which stops after storing the puzzle when there is no model. Changes
 * go to the model first and the node is told to update afterwards; without a node the model still
 * works. CheckComplete passes the result to the root layer and switches the current.
 */
#include "puzzles/circuit_puzzle/manager/circuit_puzzle_manager.h"

#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_model.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_node.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

CircuitPuzzleManager::CircuitPuzzleManager() = default;

CircuitPuzzleManager::~CircuitPuzzleManager() {
    if (node_) {
        // The board may outlive the manager by a moment in the game board.
        node_->set_manager(nullptr);
        node_->removeFromParent();
    }
    node_.reset();
    if (model_) model_->set_manager(nullptr);
    model_.reset();
    // Last, once the node is off the board, and only if the load succeeded here.
    if (frames_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
}

void CircuitPuzzleManager::set_model(CircuitPuzzleModel* model) {
    model_ = model;
}

void CircuitPuzzleManager::set_node(CircuitPuzzleNode* node) {
    node_ = node;
}

std::string CircuitPuzzleManager::system_key() const {
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    // A std::string must not be built from a null pointer, so a missing puzzle or key becomes an
    // empty string.
    return key ? key : "";
}

void CircuitPuzzleManager::Init(PuzzleRootLayer* root) {
    set_puzzle_root(root);
    LoadFrames();
    LoadModel();
    LoadView();
}

void CircuitPuzzleManager::LoadFrames() {
    if (frames_loaded_) return;
    // A failed load leaves the flag false, so a later Init tries again.
    frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void CircuitPuzzleManager::LoadModel() {
    if (model_) return;
    auto model = engine::RefPtr<CircuitPuzzleModel>::adopt(new CircuitPuzzleModel);
    model->init(this);
    set_model(model.get());
}

void CircuitPuzzleManager::LoadView() {
    engine::Node* board = puzzle_root_ ? puzzle_root_->game_board() : nullptr;
    // Without a game board no node is made. A later Init can still add it, as LoadModel keeps the
    // model it has.
    if (node_ || !board) return;
    auto node = engine::RefPtr<CircuitPuzzleNode>::adopt(new CircuitPuzzleNode);
    node->init(this);
    node->setContentSize(board->getContentSize());
    board->addChild(node.get());
    set_node(node.get());
}

void CircuitPuzzleManager::ResetByUserPuzzle(UserPuzzle* puzzle) {
    set_user_puzzle(puzzle);
    if (!model_) return;
    // The model goes first: the node's Reset must find the new puzzle's data there, not the last
    // one's.
    model_->ResetByUserPuzzle(puzzle);
    if (node_) node_->Reset();
}

void CircuitPuzzleManager::RunPuzzle() {
    // The board is complete before the play starts.
}

void CircuitPuzzleManager::RunPuzzleComplete() {
    // The player's wires take up places on the points, and the model refuses a third wire on a
    // point, so they must go before the answer is laid.
    RemoveAllLine();
    AddLineFromSolutions();
    CheckComplete();
}

void CircuitPuzzleManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (puzzle_root_) puzzle_root_->RetryEventAlert(this, engine::voidHandler(&CircuitPuzzleManager::RetryLogic));
}

void CircuitPuzzleManager::RetryLogic() {}

bool CircuitPuzzleManager::CheckComplete() {
    const bool complete = model_ && model_->IsComplete();
    // Reported on each call, solved or not, so a board that is no longer solved is reported as
    // well.
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(complete, true);
    if (complete)
        TurnOnElectric();
    else
        TurnOffElectric();
    return complete;
}

void CircuitPuzzleManager::TurnOnElectric() {
    if (!model_) return;
    model_->set_electric(true);
    if (node_) node_->UpdateLines();
}

void CircuitPuzzleManager::TurnOffElectric() {
    if (!model_) return;
    model_->set_electric(false);
    if (node_) node_->UpdateLines();
}

void CircuitPuzzleManager::RemoveAllLine() {
    if (!model_) return;
    model_->RemoveAllLine();
    if (node_) node_->UpdateLines();
}

void CircuitPuzzleManager::AddLineFromSolutions() {
    if (!model_) return;
    model_->AddLineFromSolutions();
    if (node_) node_->UpdateLines();
}

engine::Point CircuitPuzzleManager::GetPositionByCoord(const CircuitPuzzleCoord& coord) const {
    return model_ ? model_->GetPositionByCoord(coord) : engine::Point();
}

CircuitPuzzleCoord CircuitPuzzleManager::GetCoordByPosition(const engine::Point& position) const {
    // Without a model this is (0, 0), which looks like the top left point; IsValidCoord answers
    // false in that case.
    return model_ ? model_->GetCoordByPosition(position) : CircuitPuzzleCoord();
}

bool CircuitPuzzleManager::IsValidCoord(const CircuitPuzzleCoord& coord) const {
    return model_ && model_->IsValidCoord(coord);
}
