/*
 * Connects the puzzle frame, the board's view and the rules in the model. Init reads the arguments
 * into the model and then builds the view; from there each touch is turned into a cell index,
 * given to the model and followed by a redraw of the cells. A completed board is reported to the
 * root layer, whether the player finished it or the solution was shown.
 */
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/connect_same_block/entity/connect_same_block_bg.h"
#include "puzzles/connect_same_block/entity/connect_same_block_entity.h"
#include "puzzles/connect_same_block/view/connect_same_block_view.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/connect_same_block/manager/connect_same_block_manager";

}  // namespace

ConnectSameBlockManager::ConnectSameBlockManager() = default;

ConnectSameBlockManager::~ConnectSameBlockManager() {
    // The background and the cells hold plain pointers to this manager, so the view leaves the
    // board before the manager is gone.
    if (view_) {
        view_->removeFromParentAndCleanup(true);
        view_.reset();
    }
    block_arr_.reset();
}

// The order matters: both later steps read through root_layer_, and the array and the model must
// be ready before the view is built, as cells look up their state in the model.
void ConnectSameBlockManager::Init(PuzzleRootLayer* root) {
    root_layer_ = root;
    block_arr_ = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    InitVariables();
    MakeView();
}

// Nothing to start, since the background takes touches as soon as it enters the stage.
void ConnectSameBlockManager::RunPuzzle() {}

void ConnectSameBlockManager::StopPuzzle() {}

// A refused solution leaves the cells as they were, so an unfinished board is then not reported as
// solved.
void ConnectSameBlockManager::RunPuzzleComplete() {
    MakePuzzleComplete();
    CheckComplete();
}

void ConnectSameBlockManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    // Nothing is reset yet; RetryLogic is handed over as the callback that does it.
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&ConnectSameBlockManager::RetryLogic));
}

void ConnectSameBlockManager::RunUndo() {
    PuzzleAbstract::RunUndo();
}

void ConnectSameBlockManager::RetryLogic() {
    MakeInitPuzzle();
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
}

void ConnectSameBlockManager::InitVariables() {
    UserPuzzle* puzzle = root_layer_ ? root_layer_->GetUserPuzzle() : nullptr;
    // ResetByArgs stops at a missing board, so of the other faults only a missing asset name can
    // be reported along with it.
    const ConnectSameBlockModel::Problems problems = model_.ResetByArgs(puzzle ? puzzle->GetArgs() : nullptr);
    // Bad data gives an empty board or a default, never a cell outside the
    // grid: each kind of fault is reported once.
    if (problems.no_board) PM_FAILED_CHECK(kSourcePath);
    if (problems.no_art_counts) PM_FAILED_CHECK(kSourcePath);
    if (!problems.unknown_kinds.empty()) PM_FAILED_CHECK(kSourcePath);
    if (problems.no_asset) PM_FAILED_CHECK(kSourcePath);
}

void ConnectSameBlockManager::MakeView() {
    engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr;
    if (!board) return;
    auto view = engine::RefPtr<ConnectSameBlockView>::adopt(new ConnectSameBlockView);
    // On failure the local reference drops the view and view_ stays null, which IndexAtLocation
    // answers with -1.
    if (!view->Init(this)) return;
    board->addChild(view.get());
    view_ = view;
}

ConnectSameBlockEntity* ConnectSameBlockManager::Block(int index) const {
    return block_arr_ && index >= 0 ? engine::as<ConnectSameBlockEntity>(block_arr_->objectAtIndex(index)) : nullptr;
}

int ConnectSameBlockManager::IndexAtLocation(const engine::Point& location) {
    if (!view_ || !view_->background()) return -1;
    if (!grid_origin_known_) {
        // Worked out once and kept, so the background has to stay where it was at the first touch.
        grid_origin_ = view_->background()->convertToWorldSpace(engine::Point(view_->frame_x(), view_->frame_y()));
        grid_origin_known_ = true;
    }
    const engine::Size& cell = view_->entity_size();
    return ConnectSameBlockModel::IndexAt(location.x - grid_origin_.x, location.y - grid_origin_.y, cell.width,
                                          cell.height, model_.x_num(), model_.y_num());
}

bool ConnectSameBlockManager::OnTouchBegan(const engine::Point& location) {
    // This only clears or reopens paths; an endpoint is taken up by the first move over it. A
    // touch beside the grid is claimed too.
    if (!model_.TouchBegan(IndexAtLocation(location))) return false;
    RefreshCells();
    return true;
}

void ConnectSameBlockManager::OnTouchMoved(const engine::Point& location) {
    // The length before the move tells whether a cell was added: linking and rolling back both
    // empty the path, so neither clicks.
    const std::size_t path = model_.linked_path().size();
    const bool completed = model_.TouchMoved(IndexAtLocation(location));
    // The path took one more cell.
    if (model_.linked_path().size() > path) PMAudioEngine::SharedObject()->PlayButtonClick3();
    RefreshCells();
    // Comes once per solved board: later moves of the same finger find no unjoined endpoint left
    // to link.
    if (completed && root_layer_) root_layer_->UpdateUserSolution(true, true);
}

void ConnectSameBlockManager::CheckComplete() {
    if (model_.CheckComplete() && root_layer_) root_layer_->UpdateUserSolution(true, true);
}

void ConnectSameBlockManager::MakeInitPuzzle() {
    model_.MakeInitPuzzle();
    RefreshCells();
}

void ConnectSameBlockManager::MakePuzzleComplete() {
    UserPuzzle* puzzle = root_layer_ ? root_layer_->GetUserPuzzle() : nullptr;
    engine::Dictionary* args = puzzle ? puzzle->GetArgs() : nullptr;
    // A braced list only; anything else leaves no solution.
    std::vector<int> solution;
    puzzle_args::IntList(engine::as<engine::String>(puzzle_args::Value(args, "solution_arr")), solution);
    // A solution that does not give every cell a kind shows nothing.
    if (!model_.MakePuzzleComplete(solution)) {
        // Also reached when the list is absent, because an empty solution is shorter than any
        // board.
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    RefreshCells();
}

void ConnectSameBlockManager::RefreshCells() {
    if (!block_arr_) return;
    // Going over the whole grid is cheap, as a cell whose picture number has not changed returns
    // early.
    for (engine::Ref* block : *block_arr_)
        if (auto* cell = engine::as<ConnectSameBlockEntity>(block)) cell->RefreshEntityView();
}
