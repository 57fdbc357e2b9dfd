#pragma once

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "puzzles/cell_puzzle/model/cells_puzzle_model.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class SpriteBatchNode;
}

class CellsPuzzleCell;
class CellsPuzzleLayer;
class UserPuzzle;

// The sliding tiles: a picture cut into X x Y tiles with one missing. The
// board starts solved and is scrambled by a random walk of the gap, played
// as one slide of every tile; the player drags a tile next to the gap into
// it. Built when the frame starts the play; a confirmed retry builds and
// scrambles a new board for one half star.
//
// The rules live in CellsPuzzleModel; the tiles (one batch node over the
// picture's texture) show where it puts each entry.
//
// Arguments: "system_key" (the picture texture "<key>.png"), "x_size",
// "y_size", "shuffle_num" (all required), "blank_index" (optional; the gap,
// by default the last position). Assets of the puzzle's key: the atlas
// "<key>.plist" with the frames "<key>_image.png" (the picture inside the
// texture) and "<key>_bg.png" (the board).
class CellsPuzzleManager : public PuzzleAbstract {
public:
    CellsPuzzleManager();
    ~CellsPuzzleManager() override;

    // ---- the contract
    // Keeps the frame and loads the puzzle's atlas.
    void Init(PuzzleRootLayer* root) override;
    // Builds and scrambles the board of the frame's puzzle.
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    // The click, then the frame's retry confirmation.
    void RunRetry() override;
    // A new board and scramble, one half star less.
    void RetryLogic() override;

    void ResetWithData(UserPuzzle* puzzle);
    // Reads the arguments, builds the board and scrambles it; false (with
    // the failed check) when no board could be made.
    virtual bool RunCellPuzzle(UserPuzzle* puzzle);

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    // X: tiles in one row.
    virtual int cell_row_num() const { return cell_row_num_; }
    virtual void set_cell_row_num(int num) { cell_row_num_ = num; }
    // Y: tiles in one column.
    virtual int cell_col_num() const { return cell_col_num_; }
    virtual void set_cell_col_num(int num) { cell_col_num_ = num; }
    virtual int blank_index() const { return blank_index_; }
    virtual void set_blank_index(int index) { blank_index_ = index; }
    // Current position -> tile (the gap included).
    virtual engine::IntDictionary* cell_dic() const { return cell_dic_.get(); }
    virtual void set_cell_dic(engine::IntDictionary* dic) { cell_dic_ = dic; }
    virtual engine::SpriteBatchNode* batch_node() const { return batch_node_.get(); }
    virtual void set_batch_node(engine::SpriteBatchNode* node);
    CellsPuzzleCell* blank_cell() const { return blank_cell_.get(); }
    void set_blank_cell(CellsPuzzleCell* cell);
    CellsPuzzleLayer* puzzle_layer() const { return puzzle_layer_.get(); }
    void set_puzzle_layer(CellsPuzzleLayer* layer);
    const std::string& texture_file_name() const { return texture_file_name_; }
    void set_texture_file_name(const char* name) { texture_file_name_ = name ? name : ""; }
    int shuffle_num() const { return shuffle_num_; }

    // ---- the board, for the tiles and the view
    const CellsPuzzleModel& model() const { return model_; }
    // Every tile in origin order (the gap not included).
    const std::vector<engine::RefPtr<CellsPuzzleCell>>& tiles() const { return tiles_; }
    // The size of one tile.
    const engine::Size& tile_size() const { return tile_size_; }
    // The gap's origin: the blank index, or the last position.
    int GapPosition() const;
    // A frame of the puzzle's atlas: "<puzzle key><suffix>".
    std::string FrameName(const char* suffix) const;

    int movableDirection(CellsPuzzleCell* cell) const;
    // The cell moves in the direction: the gap moves the opposite way.
    void MoveWithDirection(int direction, CellsPuzzleCell* cell);
    void MoveBlankCellDicWithDirection(int direction);
    // The gap's neighbour in the direction; -1 at the edge.
    int NextPositionWithDirection(int direction) const;
    void ShakePuzzle();
    void ShakeCellDic();
    // Reports the solved state to the frame.
    void CheckSuccess();
    bool IsSuccess() const;
    int AdmissibleDistance() const;
    // Stores the name, then cuts the tiles from that texture; the cell
    // dictionary, or null when the texture or the picture frame is missing.
    engine::IntDictionary* MakeCellDic(const char* texture_file_name);
    void MakePuzzle();
    void ShowAnswer();
    void DeallocAllObject();
    void LoadFrames();
    void UnloadFrames();

private:
    engine::IntDictionary* MakeCellDicBySplitTextureName();
    // The tiles and the cell dictionary follow the model.
    void SyncCells();
    PuzzleRootLayer* puzzle_root_ = nullptr;  // not retained
    UserPuzzle* user_puzzle_ = nullptr;       // not retained
    int cell_row_num_ = 0;
    int cell_col_num_ = 0;
    int blank_index_ = -1;
    engine::RefPtr<engine::IntDictionary> cell_dic_;
    std::string texture_file_name_;
    engine::RefPtr<engine::SpriteBatchNode> batch_node_;
    engine::RefPtr<CellsPuzzleCell> blank_cell_;
    engine::RefPtr<CellsPuzzleLayer> puzzle_layer_;
    int shuffle_num_ = 0;

    CellsPuzzleModel model_;
    std::vector<engine::RefPtr<CellsPuzzleCell>> tiles_;
    engine::Size tile_size_;
    // The atlas loaded by Init, removed again by the destructor.
    std::string atlas_;
};
