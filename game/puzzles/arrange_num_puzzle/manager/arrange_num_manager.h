#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"
#include "puzzles/puzzle_abstract.h"

class ArrangeNumBlock;
class ArrangeNumDestSlot;
class ArrangeNumNode;
class UserPuzzle;

// The arrange numbers puzzle: numbered blocks wait in home slots under a
// grid of cells (some may be missing); the player drags each onto a cell,
// a block dropped on an occupied cell swapping with the one there. Solved
// when every cell holds a block and no two blocks whose numbers differ by
// at most 1 touch, sideways or diagonally. After a confirmed wrong
// decision the blocks in conflict go home. No retry or undo of its own.
//
// The rules live in ArrangeNumModel; the node shows them.
//
// Arguments: "x_size", "y_size", "block_num", "invalid_coords" (cell
// keys), "solution" (the cell of each block, in order). Assets: the atlas
// "p_arrange_num.plist" with frames named with the puzzle's key: "_bg",
// "_dest_slot" (the grid's picture), "_slot_%02d" (home slots; slot 01 is
// the size of every cell) and "_%02d" (blocks).
class ArrangeNumManager : public PuzzleAbstract {
public:
    static constexpr const char* kAtlas = "p_arrange_num.plist";

    ArrangeNumManager();
    ~ArrangeNumManager() override;

    // The frame, the atlas, the model and the node (made once).
    void Init(PuzzleRootLayer* root) override;
    void RunPuzzle() override;
    // Every block on its solution cell, then the solved test.
    void RunPuzzleComplete() override;
    // After a confirmed wrong decision: the blocks in conflict go home.
    void RunAutoRestart() override;

    void ResetByUserPuzzle(UserPuzzle* puzzle);
    // Reports the solved test to the frame.
    void CheckComplete();
    ArrangeNumDestSlot* GetDestSlot(const engine::Point& point) const;
    void ReturnToSlot(ArrangeNumBlock* block);
    void ReturnInvalidBlocks();
    // The drop of a block on a cell.
    void PutBlock(ArrangeNumBlock* block, ArrangeNumDestSlot* cell);

    virtual PuzzleRootLayer* root_layer() const { return root_layer_; }
    virtual void set_root_layer(PuzzleRootLayer* root) { root_layer_ = root; }
    ArrangeNumModel* model() const { return model_.get(); }
    ArrangeNumNode* node() const { return node_.get(); }
    void set_node(ArrangeNumNode* node);

private:
    void LoadFrames();
    void UnloadFrames();
    void LoadModel();
    void LoadNode();

    PuzzleRootLayer* root_layer_ = nullptr;  // not retained
    std::unique_ptr<ArrangeNumModel> model_;
    engine::RefPtr<ArrangeNumNode> node_;
    bool frames_loaded_ = false;
};
