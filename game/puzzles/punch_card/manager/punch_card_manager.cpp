/*
 * Connects the frame, the model and the board layer of a punch card puzzle. Init has to come
 * before ResetWithData, which attaches the new board to the frame, and RunPuzzle after it, since a
 * reset leaves the board stopped. Laying a card, a retry and the automatic solution each end in
 * CheckComplete, which hands the model's verdict to the frame.
 */
#include "puzzles/punch_card/manager/punch_card_manager.h"

#include "model/static/puzzle_static.h"
#include "model/user/user_puzzle.h"
#include "puzzles/punch_card/layer/punch_card_layer.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

PunchCardManager::PunchCardManager() = default;

// The layer keeps a plain pointer to this manager, so it is stopped and taken off the frame's tree
// first.
PunchCardManager::~PunchCardManager() {
    StopPuzzle();
    if (layer_) layer_->removeFromParentAndCleanup(true);
    layer_.reset();
    root_layer_ = nullptr;
}

void PunchCardManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
}

void PunchCardManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    static_puzzle_ = puzzle ? engine::as<PuzzleStatic>(puzzle->static_data()) : nullptr;
    ResetWithData(PunchCardModel::ReadParams(puzzle ? puzzle->GetArgs() : nullptr));
}

// The model is reset before the layer is made, because the layer reads letters and caps from it
// while building.
void PunchCardManager::ResetWithData(const PunchCardModel::Params& params) {
    StopPuzzle();
    if (layer_) layer_->removeFromParentAndCleanup(true);
    layer_.reset();
    // These point at sprites of the old layer; the new one sets them again through set_cards.
    card1_ = card2_ = nullptr;
    model_.Reset(params);
    layer_ = engine::makeRef<PunchCardLayer>();
    layer_->InitWithGameManager(this);
    if (root_layer_ && root_layer_->game_board()) root_layer_->game_board()->addChild(layer_.get());
}

void PunchCardManager::set_cards(engine::Sprite* card1, engine::Sprite* card2) {
    card1_ = card1;
    card2_ = card2;
}

void PunchCardManager::RunPuzzle() {
    if (!layer_ || is_running_) return;
    layer_->SetRunning(true);
    is_running_ = true;
}

void PunchCardManager::StopPuzzle() {
    if (layer_) layer_->SetRunning(false);
    is_running_ = false;
}

void PunchCardManager::ShowCard(int card) {
    if (!PunchCardModel::IsCard(card)) return;
    model_.ShowCard(card);
    if (layer_) layer_->ShowCard(card);
    CheckComplete();
}

void PunchCardManager::CheckComplete() {
    if (root_layer_) root_layer_->UpdateUserSolution(IsPuzzleCompleted(), true);
}

void PunchCardManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&PunchCardManager::RetryLogic));
}

void PunchCardManager::RetryLogic() {
    StopPuzzle();
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
    ResetWithData(user_puzzle_);
    RunPuzzle();
    // The frame still holds the old board's verdict: a solved board must
    // not pass the decision once it is replaced.
    CheckComplete();
}

// Works on model and layer directly, so the frame gets one report at the end. Rotations are set
// outright, since RotateTopCard would reach only card 2, which ends on top.
void PunchCardManager::RunPuzzleComplete() {
    for (int card : {PunchCardLayer::kCard1, PunchCardLayer::kCard2}) {
        model_.ShowCard(card);
        if (layer_) layer_->ShowCard(card);
    }
    for (int card : {PunchCardLayer::kCard1, PunchCardLayer::kCard2}) {
        model_.SetRotation(card, model_.params().degrees[static_cast<std::size_t>(card)]);
        if (layer_) layer_->ShowRotation(card);
    }
    CheckComplete();
}
