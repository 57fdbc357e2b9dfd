#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/magic_square/model/peg_solitaire_board.h"
#include "puzzles/puzzle_abstract.h"

class MagicSquareView;

// Peg solitaire (the key "p_solitaire_1"; the class names are those of the
// board's art). The player drags a peg onto the empty hole two holes away
// in its row or column, over a peg, which leaves the board; the puzzle is
// solved when exactly "remain_goal" pegs are left. Undo steps back a drop;
// retry restarts the board for half a star.
//
// Parameters: "width", "height", "block_y_margin", "empty_idx" (from 1),
// "remain_goal"; the art is the atlas named by the puzzle's "system_key"
// (K): K_bg.png, K_block_back.png (hole), K_block_on.png (peg).
class MagicSquareManager : public PuzzleAbstract {
public:
    MagicSquareManager();
    ~MagicSquareManager() override;

    // ---- the contract
    // Builds everything: parameters, view, holes, pegs. A null frame is the
    // failed check.
    void Init(PuzzleRootLayer* frame) override;
    void RunPuzzle() override;
    // The goal's pegs on the middle holes, and the report.
    void RunPuzzleComplete() override;
    // The click, the start board again, half a star less; what undo
    // remembers stays.
    void RunRetry() override;
    // The click, then the board before the last drop, and the report.
    void RunUndo() override;

    // ---- the play
    // The peg of hole `from` let go at a touch location in world space.
    void ActionBlock(int from, const engine::Point& location);
    // The hole under a location in world space, -1 off the grid.
    int GetFrameIndex(const engine::Point& location);
    bool IsEnableAction(int from, int to) const { return board_.IsEnableAction(from, to); }
    int GetRemovedIndexByAction(int from, int to) const { return board_.GetRemovedIndexByAction(from, to); }
    void CheckComplete();
    // The pegs made anew from the board.
    void RefreshBalls();

    // ---- layout
    engine::Size GetBlockSize();
    // The grid's lower-left corner on the background (centred on it).
    engine::Point GetBlockFramePosition();
    engine::Point GetBlockPosition(int index);
    engine::Point GetBallPosition(int index) { return GetBlockPosition(index); }

    // ---- accessors
    virtual int blocks_width() const { return board_.width(); }
    virtual int blocks_height() const { return board_.height(); }
    virtual int block_y_margin() const { return params_.block_y_margin; }
    virtual int empty_idx() const { return board_.empty_idx(); }
    virtual int remian_goal() const { return board_.remain_goal(); }
    virtual int block_num() const { return board_.hole_count(); }
    virtual const std::string& system_key() const { return system_key_; }
    const PegSolitaireBoard& board() const { return board_; }
    MagicSquareView* view() const { return view_.get(); }
    engine::Array* blocks() const { return blocks_.get(); }
    engine::Array* balls() const { return balls_.get(); }
    PuzzleRootLayer* root() const { return root_; }

private:
    void InitVariables();
    void InitView();
    void InitBlocks();
    void LoadBlocks();
    void LoadBalls();
    void AttatchAndMakeView();

    PuzzleRootLayer* root_ = nullptr;  // the frame outlives the kind
    PegSolitaireBoard::Params params_;
    PegSolitaireBoard board_;
    std::string system_key_;
    engine::RefPtr<MagicSquareView> view_;
    engine::RefPtr<engine::Array> blocks_;
    engine::RefPtr<engine::Array> balls_;
    bool block_size_known_ = false;
    engine::Size block_size_;
    bool origin_known_ = false;
    engine::Point origin_;
};
