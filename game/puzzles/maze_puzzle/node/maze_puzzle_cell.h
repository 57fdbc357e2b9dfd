#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SpriteBatchNode;
}

// One cell of the maze board: the "maze_cell.png" frame and the wall
// sprites of its four sides, which it adds to the maze's batch node. The
// passages themselves are the grid's (MazeGrid); the cell only shows them.
class MazePuzzleCell : public engine::Sprite {
public:
    static constexpr const char* kCellFrame = "maze_cell.png";
    static constexpr const char* kWallFrame = "maze_wall.png";

    MazePuzzleCell();
    ~MazePuzzleCell() override;

    // The cell frame (false when it is missing), the batch node (not
    // retained) and the index.
    bool initWithBatchNodeWithIndex(engine::SpriteBatchNode* batch, int index);

    virtual const engine::Point& coord() const { return coord_; }
    virtual void set_coord(const engine::Point& coord) { coord_ = coord; }
    virtual engine::SpriteBatchNode* batch_node() const { return batch_node_; }
    virtual void set_batch_node(engine::SpriteBatchNode* batch) { batch_node_ = batch; }
    int index() const { return index_; }

    // Closed and no wall yet: a wall on that side, in the batch node.
    // Open with a wall: the wall goes. Otherwise nothing.
    void Set_top_wall(bool closed);
    void Set_left_wall(bool closed);
    void Set_right_wall(bool closed);
    void Set_bottom_wall(bool closed);
    // Takes that side's wall (1 top, 2 left, 4 right, 8 bottom) off the
    // board.
    void RemoveWall(int side);

    engine::Sprite* top_wall() const { return top_wall_.get(); }
    engine::Sprite* left_wall() const { return left_wall_.get(); }
    engine::Sprite* right_wall() const { return right_wall_.get(); }
    engine::Sprite* bottom_wall() const { return bottom_wall_.get(); }

    // The wall art stands upright; top and bottom walls turn it a quarter.
    static engine::Sprite* MakeVerticalWall();
    static engine::Sprite* MakeHorizontalWall();

private:
    // Null for a value other than 1, 2, 4, 8.
    engine::RefPtr<engine::Sprite>* WallOf(int side);
    void SetWall(int side, bool closed);

    engine::Point coord_;
    engine::SpriteBatchNode* batch_node_ = nullptr;
    int index_ = 0;
    engine::RefPtr<engine::Sprite> top_wall_;
    engine::RefPtr<engine::Sprite> left_wall_;
    engine::RefPtr<engine::Sprite> right_wall_;
    engine::RefPtr<engine::Sprite> bottom_wall_;
};
