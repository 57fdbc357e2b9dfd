/*
 * Puts a board picture in the middle area, registers it with the frame as the game board, then has
 * the base class make and bind the kind that the puzzle's key picks. Init does all of this, in
 * that order.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_b_type.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PuzzleBType::PuzzleBType(PuzzleRootLayer* frame)
    : PuzzleTypeManager(frame), board_(engine::RefPtr<engine::Sprite>::adopt(new engine::Sprite)) {
    board_->init();
}

PuzzleBType::~PuzzleBType() {
    // The kind is stopped and released first, while its board still exists.
    RunPuzzleOnExit();
}

void PuzzleBType::Init(UserPuzzle* puzzle) {
    engine::log("[PUZZLE] B TYPE");
    puzzle_ = puzzle;
    puzzle_ui::SetSpriteImage(board_.get(), kBoardImage);
    board_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    board_->setPosition(puzzle_ui::MiddleAreaCentre(frame_));
    addChild(board_.get());
    frame_->set_game_board(board_.get());
    // Comes last because making the kind hands it the frame, which by now has its game board.
    MakeGameView();
}

void PuzzleBType::MakeGameView() {
    MakeKindFromTable(PuzzleBTypeKeyTable(), puzzle_);
}
