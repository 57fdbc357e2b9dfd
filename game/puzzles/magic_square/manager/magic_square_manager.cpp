/*
 * Runs a peg solitaire game by keeping peg nodes in step with a PegSolitaireBoard, which holds the
 * state. Init makes the view, then the holes, then the pegs, because the layout is measured from
 * the view's background and the first hole's node. A dropped peg goes through ActionBlock: the
 * touch point becomes a hole index, the board judges the drop, and the peg nodes are made anew
 * from the board. Undo, retry and the shown answer end in the same rebuild, so the board is the
 * one place where moves are recorded.
 */
#include "puzzles/magic_square/manager/magic_square_manager.h"

#include <cmath>

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/magic_square/node/magic_square_ball.h"
#include "puzzles/magic_square/node/magic_square_block.h"
#include "puzzles/magic_square/view/magic_square_view.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/magic_square/manager/magic_square_manager";

}  // namespace

MagicSquareManager::MagicSquareManager()
    : blocks_(engine::RefPtr<engine::Array>::adopt(new engine::Array)),
      balls_(engine::RefPtr<engine::Array>::adopt(new engine::Array)) {}

MagicSquareManager::~MagicSquareManager() {
    // The game board holds the view as a child, so releasing view_ alone would leave it in the
    // scene.
    if (view_) view_->removeFromParentAndCleanup(true);
    view_.reset();
    root_ = nullptr;
}

void MagicSquareManager::Init(PuzzleRootLayer* frame) {
    if (!frame) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    root_ = frame;
    InitVariables();
    InitView();
    InitBlocks();
    LoadBlocks();
    RefreshBalls();
    AttatchAndMakeView();
}

void MagicSquareManager::InitVariables() {
    UserPuzzle* puzzle = root_->GetUserPuzzle();
    // Without a user puzzle the build still goes on, with null arguments for ReadParams and, after
    // the failed check, an empty system key.
    params_ = PegSolitaireBoard::ReadParams(puzzle ? puzzle->GetArgs() : nullptr);
    board_.Reset(params_);
    engine::String* key = puzzle ? GetSystemKey(puzzle) : nullptr;
    if (!key) PM_FAILED_CHECK(kSourcePath);
    system_key_ = key ? key->str() : std::string();
}

void MagicSquareManager::InitView() {
    view_ = engine::makeRef<MagicSquareView>();
    // A view that fails to start is dropped; the later steps test view_ and then make no holes or
    // pegs.
    if (!view_->Init(this, system_key_, board_.hole_count())) view_.reset();
}

void MagicSquareManager::InitBlocks() {
    blocks_->removeAllObjects();
    if (!view_) return;
    for (int i = 0; i < board_.hole_count(); ++i) {
        auto block = engine::RefPtr<MagicSquareBlock>::adopt(new MagicSquareBlock);
        if (!block->initWithManager(this, i, system_key_)) return;
        blocks_->addObject(block.get());
    }
}

void MagicSquareManager::LoadBlocks() {
    for (engine::Ref* object : *blocks_) {
        auto* block = engine::as<MagicSquareBlock>(object);
        block->setAnchorPoint(engine::Point(0, 0));
        // The first call measures and keeps the block size and the grid's corner, so blocks_ must
        // already be filled and the view's background present.
        block->setPosition(GetBlockPosition(block->index()));
    }
    if (view_) view_->AttatchBlocks(blocks_.get());
}

void MagicSquareManager::LoadBalls() {
    balls_->removeAllObjects();
    if (!view_) return;
    for (int i = 0; i < board_.hole_count(); ++i) {
        if (!board_.HasPeg(i)) continue;
        auto ball = engine::RefPtr<MagicSquareBall>::adopt(new MagicSquareBall);
        if (!ball->initWithManager(this, i, system_key_)) return;
        ball->setAnchorPoint(engine::Point(0, 0));
        ball->setPosition(GetBallPosition(i));
        balls_->addObject(ball.get());
    }
    view_->AttatchBalls(balls_.get());
}

void MagicSquareManager::AttatchAndMakeView() {
    if (view_ && root_->game_board()) root_->game_board()->addChild(view_.get());
}

void MagicSquareManager::RefreshBalls() {
    // The old peg nodes leave the view before LoadBalls makes new ones; otherwise each refresh
    // would add pegs on top of the last.
    if (view_) view_->RemoveAllBalls();
    LoadBalls();
}

void MagicSquareManager::RunPuzzle() {}

engine::Size MagicSquareManager::GetBlockSize() {
    // Nothing is kept until a block exists, so an early call answers the default size and a later
    // one can still measure.
    if (!block_size_known_ && !blocks_->empty()) {
        block_size_ = engine::as<MagicSquareBlock>(blocks_->objectAtIndex(0))->getContentSize();
        block_size_known_ = true;
    }
    return block_size_;
}

engine::Point MagicSquareManager::GetBlockFramePosition() {
    if (!origin_known_ && view_ && view_->BG()) {
        const engine::Size bg = view_->BG()->getContentSize();
        const engine::Size block = GetBlockSize();
        // Kept after the first call, with the block size of that moment, so it must not be asked
        // for before the holes exist. Seven blocks of 90 on a background 700 wide leave 70, which
        // puts the corner at x 35.
        origin_ = engine::Point((bg.width - block.width * static_cast<float>(board_.width())) / 2,
                                (bg.height - block.height * static_cast<float>(board_.height())) / 2);
        origin_known_ = true;
    }
    return origin_;
}

engine::Point MagicSquareManager::GetBlockPosition(int index) {
    // Guards the remainder and the division by the width below.
    if (board_.width() < 1) return engine::Point();
    const engine::Point origin = GetBlockFramePosition();
    const engine::Size block = GetBlockSize();
    // Holes count along the rows from the grid's lower-left corner: on a board 7 wide, hole 16 is
    // column 2, row 2. With the corner at 35 and blocks of 90, its x is 215. The truncation keeps
    // nodes on whole coordinates.
    return engine::Point(std::trunc(origin.x + static_cast<float>(index % board_.width()) * block.width),
                         std::trunc(origin.y + static_cast<float>(index / board_.width()) * block.height));
}

int MagicSquareManager::GetFrameIndex(const engine::Point& location) {
    const engine::Size block = GetBlockSize();
    // Without a background there is no space to convert into, and a block without area would mean
    // dividing by zero below.
    if (!view_ || !view_->BG() || block.width <= 0 || block.height <= 0) return -1;
    // On the grid's own floor: a drop left of or below it is off the board
    // too, not on its first column or row.
    const engine::Point local = view_->BG()->convertToNodeSpace(location) - GetBlockFramePosition();
    // The cast alone would turn -0.4 into column 0, while floor makes it -1.
    const int column = static_cast<int>(std::floor(local.x / block.width));
    const int row = static_cast<int>(std::floor(local.y / block.height));
    return board_.HoleAt(column, row);
}

void MagicSquareManager::ActionBlock(int from, const engine::Point& location) {
    if (from < 0) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const PegSolitaireBoard::Drop drop = board_.DropPeg(from, GetFrameIndex(location));
    // Done whatever the board answered, so a peg let go where it cannot go is shown again where
    // the board has it.
    RefreshBalls();
    if (drop != PegSolitaireBoard::Drop::kNoHole) CheckComplete();
}

void MagicSquareManager::CheckComplete() {
    const bool solved = board_.IsSolved();
    if (root_) root_->UpdateUserSolution(solved, solved);
}

void MagicSquareManager::RunUndo() {
    PuzzleAbstract::RunUndo();
    // With nothing to take back, the pegs stay as they are and no report is sent.
    if (!board_.Undo()) return;
    RefreshBalls();
    // Back on the goal counts as solved again, as off it does not.
    CheckComplete();
}

void MagicSquareManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    board_.Restart();
    RefreshBalls();
    if (root_) root_->DownScoreAndUpdateStars();
}

void MagicSquareManager::RunPuzzleComplete() {
    board_.ShowAnswer();
    RefreshBalls();
    // The report is read from the board, so ShowAnswer has to come first for it to describe the
    // answer and not the player's position.
    CheckComplete();
}
