#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/connect_same_block/model/connect_same_block_model.h"
#include "puzzles/puzzle_abstract.h"

class ConnectSameBlockEntity;
class ConnectSameBlockView;

// The connect same puzzle: a grid in which pairs of endpoints of five
// kinds wait to be joined, each pair by one finger stroke of cells along
// rows and columns; solved when no cell is left empty and no endpoint
// unjoined. The board takes touches from the moment it is built, and none
// once solved. A confirmed retry clears every path for one half star; no
// undo.
//
// The rules live in ConnectSameBlockModel; the cells show them.
//
// Arguments: "x_num", "y_num", "img_x_num", "img_y_num", "input_arr",
// "asset_name" (the atlas "<asset>.plist" over "<asset>.png"),
// "solution_arr" (for the shown answer).
class ConnectSameBlockManager : public PuzzleAbstract {
public:
    ConnectSameBlockManager();
    ~ConnectSameBlockManager() override;

    // Reads the arguments and builds the board.
    void Init(PuzzleRootLayer* root) override;
    void RunPuzzle() override;
    // Every cell shown with its solution kind, then the solved report.
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    // The click, then the frame's retry confirmation.
    void RunRetry() override;
    // Only the click: no undo here.
    void RunUndo() override;
    // Every path gone, one half star less.
    void RetryLogic() override;

    // ---- the board's touches, at a design point
    // The cell index under the point (-1 outside the grid).
    int IndexAtLocation(const engine::Point& location);
    // False (not taken) once solved.
    bool OnTouchBegan(const engine::Point& location);
    void OnTouchMoved(const engine::Point& location);

    // Reports the solution to the frame once the board is complete.
    void CheckComplete();
    void MakeInitPuzzle();
    void MakePuzzleComplete();
    // Every cell shows the model's state again.
    void RefreshCells();

    virtual int block_num() const { return model_.block_num(); }
    virtual int x_num() const { return model_.x_num(); }
    virtual int y_num() const { return model_.y_num(); }
    // Sizes the sprite batch only.
    virtual int obj_num() const { return model_.block_num() + 2; }
    virtual bool is_complete() const { return model_.is_complete(); }
    virtual int img_x_num() const { return model_.img_x_num(); }
    virtual int img_y_num() const { return model_.img_y_num(); }
    virtual const std::string& asset_name() const { return model_.asset_name(); }
    virtual int selected_type() const { return model_.selected_type(); }
    virtual int start_link_index() const { return model_.start_link_index(); }

    PuzzleRootLayer* RootLayer() const { return root_layer_; }
    engine::Array* BlockArr() const { return block_arr_.get(); }
    ConnectSameBlockView* view() const { return view_.get(); }
    const ConnectSameBlockModel& model() const { return model_; }
    ConnectSameBlockEntity* Block(int index) const;

private:
    void InitVariables();
    void MakeView();

    PuzzleRootLayer* root_layer_ = nullptr;  // not retained
    engine::RefPtr<ConnectSameBlockView> view_;
    engine::RefPtr<engine::Array> block_arr_;
    ConnectSameBlockModel model_;
    // The grid's bottom-left corner in world space, taken at the first
    // touch.
    engine::Point grid_origin_;
    bool grid_origin_known_ = false;
};
