/*
 * Draws a maze cell and up to four wall sprites, made on demand and placed on the cell's edges.
 * The side setters go through SetWall, which picks the side's slot with WallOf and fills or
 * empties it. Walls are children of the batch node, not of the cell, and are placed once from the
 * cell's position at that moment. So the cell must be positioned, in the batch node's coordinates,
 * before a wall is closed.
 */
#include "puzzles/maze_puzzle/node/maze_puzzle_cell.h"

#include "engine/scene/Sprite.h"
#include "puzzles/maze_puzzle/model/maze_grid.h"

namespace {

constexpr float kQuarterTurn = 90;

}  // namespace

MazePuzzleCell::MazePuzzleCell() = default;

// The walls belong to the batch node's tree, so they would stay on the board after the cell is
// gone unless they are taken off here.
MazePuzzleCell::~MazePuzzleCell() {
    for (int side : {MazeGrid::kUp, MazeGrid::kLeft, MazeGrid::kRight, MazeGrid::kDown}) RemoveWall(side);
    batch_node_ = nullptr;
}

bool MazePuzzleCell::initWithBatchNodeWithIndex(engine::SpriteBatchNode* batch, int index) {
    if (!initWithSpriteFrameName(kCellFrame)) return false;
    batch_node_ = batch;
    index_ = index;
    return true;
}

engine::Sprite* MazePuzzleCell::MakeVerticalWall() {
    return engine::Sprite::createWithSpriteFrameName(kWallFrame);
}

engine::Sprite* MazePuzzleCell::MakeHorizontalWall() {
    engine::Sprite* wall = MakeVerticalWall();
    if (wall) wall->setRotation(kQuarterTurn);
    return wall;
}

engine::RefPtr<engine::Sprite>* MazePuzzleCell::WallOf(int side) {
    switch (side) {
        case MazeGrid::kUp:
            return &top_wall_;
        case MazeGrid::kLeft:
            return &left_wall_;
        case MazeGrid::kRight:
            return &right_wall_;
        case MazeGrid::kDown:
            return &bottom_wall_;
        default:
            return nullptr;
    }
}

void MazePuzzleCell::SetWall(int side, bool closed) {
    engine::RefPtr<engine::Sprite>* slot = WallOf(side);
    if (!slot) return;
    engine::RefPtr<engine::Sprite>& wall = *slot;
    if (!closed) {
        if (wall) RemoveWall(side);
        return;
    }
    // Closing a closed side keeps its sprite, so repeated calls do not stack walls.
    if (wall) return;
    const bool vertical = side == MazeGrid::kLeft || side == MazeGrid::kRight;
    engine::Sprite* made = vertical ? MakeVerticalWall() : MakeHorizontalWall();
    if (!made) return;
    // Each wall is centred on an edge: a 40 by 40 cell at (100, 100) gets its top wall at (100,
    // 120) and its left wall at (80, 100).
    const engine::Point c = getPosition();
    const engine::Size size = getContentSize();
    switch (side) {
        case MazeGrid::kUp:
            made->setPosition(engine::Point(c.x, c.y + size.height / 2));
            break;
        case MazeGrid::kLeft:
            made->setPosition(engine::Point(c.x - size.width / 2, c.y));
            break;
        case MazeGrid::kRight:
            made->setPosition(engine::Point(c.x + size.width / 2, c.y));
            break;
        default:
            made->setPosition(engine::Point(c.x, c.y - size.height / 2));
            break;
    }
    // The slot records the wall so that RemoveWall can find it later.
    wall = made;
    if (batch_node_) batch_node_->addChild(made);
}

void MazePuzzleCell::Set_top_wall(bool closed) {
    SetWall(MazeGrid::kUp, closed);
}
void MazePuzzleCell::Set_left_wall(bool closed) {
    SetWall(MazeGrid::kLeft, closed);
}
void MazePuzzleCell::Set_right_wall(bool closed) {
    SetWall(MazeGrid::kRight, closed);
}
void MazePuzzleCell::Set_bottom_wall(bool closed) {
    SetWall(MazeGrid::kDown, closed);
}

void MazePuzzleCell::RemoveWall(int side) {
    engine::RefPtr<engine::Sprite>* wall = WallOf(side);
    if (!wall || !*wall) return;
    (*wall)->removeFromParentAndCleanup(true);
    wall->reset();
}
