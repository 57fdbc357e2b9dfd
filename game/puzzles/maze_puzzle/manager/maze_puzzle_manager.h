#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class SpriteBatchNode;
}

class MazeAgent;
class MazePadLayer;
class MazePuzzleFactory;
class MazePuzzleLayer;
class MazePuzzleModel;
class UserPuzzle;

// The random maze: the player steers the agent with the direction pad
// from the entrance at the top-left cell to the exit at the bottom-right
// cell of a maze generated anew for every play and every retry. The shown
// answer walks the agent along the way out by itself, a cell every 0.1 s.
//
// Parameters ("row" cells across, "column" lines), both at least 1; the
// art is the atlas "p_maze.plist".
class MazePuzzleManager : public PuzzleAbstract {
public:
    static constexpr const char* kAtlas = "p_maze.plist";
    static constexpr const char* kTexture = "p_maze.png";
    // Cells, walls, symbols, agent and traces share one batch.
    static constexpr int kBatchSpritesPerCell = 6;
    // The pad covers the maze background inset by this much.
    static constexpr float kPadInset = 20;
    // The shown answer's pace, in seconds a cell.
    static constexpr float kReplayStepSeconds = 0.1f;

    MazePuzzleManager();
    ~MazePuzzleManager() override;

    // ---- the contract
    void Init(PuzzleRootLayer* frame) override;
    // Nothing: the pad moves the agent whenever the frame has it on.
    void RunPuzzle() override;
    // The agent walks the way out from where it stands.
    void RunPuzzleComplete() override;
    // The click, then a new maze of the same size, without confirmation
    // or penalty.
    void RunRetry() override;
    // The click only: the maze has no undo.
    void RunUndo() override;

    // A new maze from the puzzle's size, in place of the old one.
    void ResetByData(UserPuzzle* puzzle);
    void RunByData(UserPuzzle* puzzle);

    // ---- moves (1 up, 2 left, 4 right, 8 down)
    void MoveToDirection(int direction);
    // The frame learns whether the agent stands on the last cell.
    void CheckGoal();
    bool IsAgentOnGoal() const;

    // ---- geometry
    // The cell's centre in the batch node's space; the zero point for an
    // index past the cells (a missing model is the failed check).
    engine::Point PointWithIndex(int index) const;
    int CoordToIndex(const engine::Point& coord) const;
    engine::Point IndexToCoord(int index) const;

    // ---- accessors
    virtual const engine::Point& dest_coord() const { return dest_coord_; }
    virtual void set_dest_coord(const engine::Point& coord) { dest_coord_ = coord; }
    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* frame) { puzzle_root_ = frame; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    virtual engine::SpriteBatchNode* batch_node() const { return batch_node_.get(); }
    virtual void set_batch_node(engine::SpriteBatchNode* batch);
    int row() const { return row_; }
    int column() const { return column_; }
    MazePuzzleLayer* layer() const { return layer_.get(); }
    MazePadLayer* pad_layer() const { return pad_layer_.get(); }
    MazePuzzleModel* model() const { return model_.get(); }
    MazeAgent* agent() const { return agent_.get(); }
    MazePuzzleFactory* factory() const { return factory_.get(); }
    // The shown answer is walking.
    bool is_replaying() const { return replaying_; }

private:
    // Step 1 of a reset: the old maze off the board; whether its pad was on.
    bool Clear();
    bool LoadData(UserPuzzle* puzzle);
    void MakeBoard(bool pad_on);
    void ReplayNextStep();

    engine::Point dest_coord_;
    PuzzleRootLayer* puzzle_root_ = nullptr;  // the frame outlives the kind
    UserPuzzle* user_puzzle_ = nullptr;       // the model manager owns it
    engine::RefPtr<engine::SpriteBatchNode> batch_node_;
    int row_ = 0;
    int column_ = 0;
    engine::RefPtr<MazePuzzleLayer> layer_;
    engine::RefPtr<MazePadLayer> pad_layer_;
    engine::RefPtr<MazePuzzleModel> model_;
    engine::RefPtr<MazeAgent> agent_;
    engine::RefPtr<MazePuzzleFactory> factory_;
    bool atlas_loaded_ = false;

    // The shown answer's cells, walked one by one.
    std::vector<int> answer_;
    std::size_t answer_step_ = 0;
    bool replaying_ = false;
};
