/*
 * Centres a plain node in the middle area as the game board and has the base class make the kind
 * for the puzzle's key.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_d_type.h"

#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PuzzleDType::PuzzleDType(PuzzleRootLayer* frame)
    : PuzzleTypeManager(frame), board_(engine::RefPtr<engine::Node>::adopt(new engine::Node)) {
    // The node has no picture to take a size from, so it is set by hand.
    board_->setContentSize(engine::Size(kBoardWidth, kBoardHeight));
}

PuzzleDType::~PuzzleDType() {
    // Needed here because board_ is released before the base destructor makes the same call.
    RunPuzzleOnExit();
}

void PuzzleDType::Init(UserPuzzle* puzzle) {
    puzzle_ = puzzle;
    board_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    board_->setPosition(puzzle_ui::MiddleAreaCentre(frame_));
    addChild(board_.get());
    frame_->set_game_board(board_.get());
    MakeGameView();
}

void PuzzleDType::MakeGameView() {
    MakeKindFromTable(PuzzleDTypeKeyTable(), puzzle_);
}
