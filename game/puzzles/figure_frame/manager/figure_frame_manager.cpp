/*
 * Builds the board from the puzzle's arguments and carries each move between the block sprites,
 * the model and the root layer. The model decides every lift and drop; the sprites are then
 * brought in line with it, and the root layer is told when the solved state changes. Building has
 * a fixed order, because the view needs the blocks and the model needs the cell size that the
 * view's pictures give them.
 */
#include "puzzles/figure_frame/manager/figure_frame_manager.h"

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/figure_frame/entity/figure_frame_block.h"
#include "puzzles/figure_frame/entity/figure_frame_element.h"
#include "puzzles/figure_frame/view/figure_frame_view.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {
const char* const kSourcePath = "puzzles/figure_frame/manager/figure_frame_manager";
}

FigureFrameManager::FigureFrameManager() = default;

FigureFrameManager::~FigureFrameManager() {
    // The cells may outlive the manager on the board for a moment: they
    // must not call it back.
    for (const auto& block : owned_blocks_) block->ForgetManager();
}

void FigureFrameManager::Init(PuzzleRootLayer* root) {
    root_ = root;
    if (!root_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // InitBlocks fills blocks_, InitView gives those blocks their pictures, and only then can
    // MakeBlocks read a picture's size as the cell size.
    InitVariables();
    InitBlocks();
    InitView();
    MakeBlocks();
    MakeView();
}

void FigureFrameManager::RunPuzzle() {}

void FigureFrameManager::InitVariables() {
    owned_blocks_.clear();
    blocks_.clear();
    view_ = nullptr;
    reported_solved_ = false;
}

void FigureFrameManager::InitBlocks() {
    UserPuzzle* puzzle = root_->GetUserPuzzle();
    if (!model_.Load(puzzle ? puzzle->GetArgs() : nullptr)) return;
    // Sprite i is made for model block i, and MakeBlocks hands over the same i as the type, so
    // blocks_ must keep the model's order.
    for (int i = 0; i < model_.block_count(); ++i) {
        auto block = engine::RefPtr<FigureFrameBlock>::adopt(new FigureFrameBlock);
        block->init();
        block->setPosition(model_.block(i)->position);
        blocks_.push_back(block.get());
        owned_blocks_.push_back(block);
    }
}

void FigureFrameManager::InitView() {
    auto* view = new FigureFrameView;
    if (!view->Init(root_, blocks_)) {
        view->release();
        return;
    }
    // The board holds its own reference after addChild, so the one from new is given up. When Init
    // fails, view_ stays null and MakeView reports it.
    view_ = view;
    root_->game_board()->addChild(view_);
    view_->release();
}

void FigureFrameManager::MakeBlocks() {
    engine::Size cell;
    for (int i = 0; i < static_cast<int>(blocks_.size()); ++i)
        blocks_[i]->InitWithInfo(model_.element_key().c_str(), this, i);
    // The cell size is the block picture's; every block has the same.
    if (!blocks_.empty()) cell = blocks_.back()->getContentSize();
    model_.SetGeometry(cell, GetGameBoardSize());
}

void FigureFrameManager::MakeView() {
    if (!view_ || model_.block_count() != static_cast<int>(blocks_.size()) || blocks_.empty())
        PM_FAILED_CHECK(kSourcePath);
}

engine::Size FigureFrameManager::GetGameBoardSize() const {
    return root_ && root_->game_board() ? root_->game_board()->getContentSize() : engine::Size();
}

engine::Size FigureFrameManager::GetBlockSize(const FigureFrameBlock* block) const {
    return block ? block->getContentSize() : engine::Size();
}

// Reports either result and remembers it, so that a later lift can tell whether a solved report
// has to be taken back.
void FigureFrameManager::CheckCompletePuzzle() {
    const bool solved = model_.IsSolved();
    reported_solved_ = solved;
    if (root_) root_->UpdateUserSolution(solved, solved);
}

bool FigureFrameManager::AttachBlock(FigureFrameBlock* block) {
    // Drop comes first because it writes the snapped position that LayBlockDownFrame then shows. A
    // refused drop changes neither the sprite's place nor its z-order, and makes no sound.
    if (!block || !model_.Drop(block->type())) return false;
    PMAudioEngine::SharedObject()->PlayPutObject();
    LayBlockDownFrame(block);
    return true;
}

void FigureFrameManager::LayBlockDownFrame(FigureFrameBlock* block) {
    block->SyncPosition();
    // Attached blocks go to order 4, under loose ones at 5, so a loose block lying over the frame
    // stays visible.
    if (engine::Node* parent = block->getParent()) parent->reorderChild(block, kAttachedZOrder);
}

void FigureFrameManager::DetatchBlockFromFrame(FigureFrameBlock* block) {
    if (!block) return;
    model_.Lift(block->type());
    // The frame lost a block: the decision must not see it solved.
    if (reported_solved_ && !model_.IsSolved()) {
        // Clearing the flag limits this to one unsolved report for each solved one; lifting
        // further blocks reports nothing.
        reported_solved_ = false;
        if (root_) root_->UpdateUserSolution(false, false);
    }
}

void FigureFrameManager::UpdateBlockZOrder(FigureFrameBlock* lifted) {
    for (FigureFrameBlock* block : blocks_) {
        engine::Node* parent = block->getParent();
        if (parent) parent->reorderChild(block, block == lifted ? kLiftedZOrder : kLooseZOrder);
    }
}

void FigureFrameManager::UpdateBlockTouchPriorityZOrder(FigureFrameBlock* lifted) {
    for (FigureFrameBlock* block : blocks_)
        block->ReOrderTouchPriority(block == lifted ? FigureFrameElement::kTopTouchPriority
                                                    : FigureFrameElement::kTouchPriority);
}

void FigureFrameManager::RunPuzzleComplete() {
    // From here the model counts as solved and refuses drops. The view then takes the blocks off
    // the background, while owned_blocks_ still holds them, which keeps the ForgetManager calls
    // below valid.
    model_.ShowAnswer();
    if (view_) view_->ShowSolution(model_.solutions(), model_.solution_width(), model_.solution_height());
    // The blocks left the board with the answer.
    for (const auto& block : owned_blocks_) block->ForgetManager();
    blocks_.clear();
    reported_solved_ = true;
    if (root_) root_->UpdateUserSolution(true, true);
}
