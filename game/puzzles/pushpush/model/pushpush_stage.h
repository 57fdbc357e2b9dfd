#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

// A box-pushing stage, apart from its sprites: walls, boxes and one player
// on a grid of cells (column x from the left, row y from the bottom), with
// goals under the cells. The player walks one cell a step and pushes a box
// when the cell behind it is free; the stage is solved when every goal
// holds a box. Each step can be undone.
//
// The stage text is row-major from the top row: '0' empty, '#' wall, '*'
// goal, 'o' box, 'p' player. Extra goals (under a starting box or the
// player, which the text cannot say) come as points from the bottom.
class PushpushStage {
public:
    enum EntityType : char {
        kNone = 0,
        kWall = '#',
        kGoal = '*',
        kBox = 'o',
        kPlayer = 'p',
    };

    struct Coord {
        int x = 0;
        int y = 0;
        bool operator==(const Coord& o) const { return x == o.x && y == o.y; }
        bool operator!=(const Coord& o) const { return !(*this == o); }
    };

    // One stage object: a wall, a box, the player or a goal.
    struct Entity {
        EntityType type = kNone;
        Coord coord;
    };

    // One step, as undo needs it and the board shows it.
    struct Step {
        int player = -1;
        Coord player_from;
        Coord player_to;
        int box = -1;  // -1 when nothing was pushed
        Coord box_from;
        Coord box_to;
    };

    struct Params {
        std::string stage;
        std::vector<Coord> goal_cells;
        int width = 0;
        int height = 0;
        std::string back_img, tile_img, goal_img, obj_img, player_img;
    };
    static Params ReadParams(const engine::Dictionary* args);

    PushpushStage() = default;

    // A fresh stage. Refused (the failed check, and an empty stage that is
    // never solved) when the size is not positive, the text is shorter than
    // the size, no player stands on it or an extra goal lies outside it. A
    // character it does not know is the failed check too and leaves its
    // cell empty.
    bool Load(const std::string& stage, const std::vector<Coord>& goal_cells, int width, int height);
    bool Load(const Params& params) {
        return Load(params.stage, params.goal_cells, params.width, params.height);
    }

    bool loaded() const { return loaded_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool IsInside(const Coord& c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    // (height - 1 - y) x width + x: index 0 is the top-left cell.
    int IndexFromCoord(const Coord& c) const;
    // The stage character of the cell ('0' off the stage).
    char CharAt(const Coord& c) const;

    // Every entity, goals included, in the order made (cells bottom row
    // first, then the extra goals).
    const std::vector<Entity>& entities() const { return entities_; }
    const Entity& entity(int id) const { return entities_[static_cast<std::size_t>(id)]; }
    // The wall, box or player on the cell, -1 for none (goals never are).
    int EntityAt(const Coord& c) const;
    // The goals: stage goals in stage order, then the extra goals.
    const std::vector<int>& goals() const { return goals_; }
    int player() const { return player_; }
    int move_count() const { return move_count_; }
    std::size_t undo_count() const { return undo_.size(); }

    // A step by (dx, dy), one of them 0 and the other +-1 (y up). False
    // when refused: off the stage, into a wall, or a box that cannot move.
    bool TryStep(int dx, int dy, Step* step = nullptr);
    // The last step back; false at the start.
    bool Undo(Step* step = nullptr);

    // Every box onto a goal at once (boxes in cell-index order paired with
    // the goals in order); the entity on a goal's cell changes place with
    // the box sent there. Nothing when already solved. Forgets the steps.
    // The entities that moved.
    std::vector<int> ShowAnswer();

    bool IsPuzzleCompleted() const;

private:
    void Clear();
    int& CellAt(const Coord& c) { return cells_[static_cast<std::size_t>(IndexFromCoord(c))]; }
    void Move(int entity, const Coord& to);

    bool loaded_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string text_;
    std::vector<Entity> entities_;
    std::vector<int> cells_;  // entity ids by cell index, -1 for none
    std::vector<int> goals_;
    int player_ = -1;
    int move_count_ = 0;
    std::vector<Step> undo_;
};
