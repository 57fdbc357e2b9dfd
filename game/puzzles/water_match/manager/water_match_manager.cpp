/*
 * Connects the puzzle frame to the pour-water layer: Init creates the layer and hangs it on the
 * frame's game board, and the run calls pass through to it, doing nothing before Init.
 */
#include "puzzles/water_match/manager/water_match_manager.h"

#include "puzzles/water_match/layer/water_match_layer.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

WaterMatchManager::WaterMatchManager() = default;

WaterMatchManager::~WaterMatchManager() {
    // The layer is also the board's child, so letting go of layer_ alone would not take it off the
    // board.
    if (layer_) layer_->removeFromParent();
}

void WaterMatchManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
    layer_ = engine::RefPtr<WaterMatchLayer>::adopt(new WaterMatchLayer);
    layer_->Init(frame);
    if (engine::Node* board = frame ? frame->game_board() : nullptr) board->addChild(layer_.get(), 0);
}

void WaterMatchManager::RunPuzzle() {
    if (layer_) layer_->RunPuzzle();
}

void WaterMatchManager::RunPuzzleComplete() {
    if (layer_) layer_->RunComplete();
}
