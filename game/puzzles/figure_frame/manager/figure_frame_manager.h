#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/figure_frame/model/figure_frame_model.h"
#include "puzzles/puzzle_abstract.h"

class FigureFrameBlock;
class FigureFrameView;
class PuzzleRootLayer;

// The figure frame: blocks made of square cells lie around a square frame;
// the player drags a block onto the frame, taps it for a quarter turn, and
// fits every block into the frame. Solved when every block is attached; the
// frame's correct effect plays after the drop that attaches the last block,
// and lifting a block off a solved frame reports it unsolved again.
//
// The rules are the model's (FigureFrameModel); the blocks and their cells
// show it and turn touches into its moves. The board is playable from the
// moment it is built. Retry and undo are the contract's click only.
class FigureFrameManager : public PuzzleAbstract {
public:
    // Z-orders of the blocks on the background.
    static constexpr int kLooseZOrder = 5;
    static constexpr int kLiftedZOrder = 6;
    static constexpr int kAttachedZOrder = 4;

    FigureFrameManager();
    ~FigureFrameManager() override;

    // Keeps the frame and builds the board from the puzzle's arguments.
    void Init(PuzzleRootLayer* root) override;
    // Nothing: the board plays from the start.
    void RunPuzzle() override;
    // The solution drawn in the frame, reported solved.
    void RunPuzzleComplete() override;

    // ---- building (Init, in order)
    void InitVariables();
    void InitBlocks();
    void InitView();
    void MakeBlocks();
    void MakeView();

    // ---- the play
    // Reports the solved state when every block is attached.
    void CheckCompletePuzzle();
    // The drop of a block where it lies: true when it is attached (with its
    // sound and its place on the lattice).
    bool AttachBlock(FigureFrameBlock* block);
    // The lift: the block's frame cells emptied; a frame that was solved is
    // reported unsolved.
    void DetatchBlockFromFrame(FigureFrameBlock* block);
    void LayBlockDownFrame(FigureFrameBlock* block);
    void UpdateBlockZOrder(FigureFrameBlock* block);
    void UpdateBlockTouchPriorityZOrder(FigureFrameBlock* block);

    // ---- what the blocks and the tests read
    FigureFrameModel& model() { return model_; }
    const FigureFrameModel& model() const { return model_; }
    engine::Size GetGameBoardSize() const;
    engine::Size GetBlockSize(const FigureFrameBlock* block) const;
    int GetWidthBlockNum() const { return model_.frame_columns(); }
    int GetHeightBlockNum() const { return model_.frame_rows(); }
    int GetElementsNum() const { return model_.frame_columns() * model_.frame_rows(); }
    const std::vector<FigureFrameBlock*>& blocks() const { return blocks_; }
    FigureFrameView* view() const { return view_; }
    PuzzleRootLayer* root() const { return root_; }

private:
    PuzzleRootLayer* root_ = nullptr;
    FigureFrameModel model_;
    // The blocks, retained: they live on the view while the board plays and
    // go with the shown answer.
    std::vector<engine::RefPtr<FigureFrameBlock>> owned_blocks_;
    std::vector<FigureFrameBlock*> blocks_;
    FigureFrameView* view_ = nullptr;  // a child of the game board
    // The last report said solved.
    bool reported_solved_ = false;
};
