#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class MazePuzzleManager;

// The maze board on the frame's game board: the background, left-aligned
// and touching the board's top, carrying the manager's batch node with the
// cells, walls, entrance and exit symbols, the agent and its traces.
class MazePuzzleLayer : public engine::Node {
public:
    static constexpr const char* kBackgroundFrame = "maze_bg.png";
    static constexpr const char* kStartFrame = "maze_start.png";
    static constexpr const char* kGoalFrame = "maze_goal.png";
    // Where the grid lies in the background: 40 from either side, 34 from
    // the bottom and 76 from the top.
    static constexpr float kGridLeft = 40;
    static constexpr float kGridBottom = 34;
    static constexpr float kGridSideMargins = 80;
    static constexpr float kGridHeightMargins = 110;

    MazePuzzleLayer();
    ~MazePuzzleLayer() override;

    // The board of the manager's maze, sized as the game board. Without a
    // maze only the background shows.
    bool InitWithManager(MazePuzzleManager* manager);

    virtual MazePuzzleManager* manager() const { return manager_; }
    virtual void set_manager(MazePuzzleManager* manager) { manager_ = manager; }
    virtual engine::Sprite* bg_layer() const { return bg_layer_.get(); }
    // Retains.
    virtual void set_bg_layer(engine::Sprite* bg) { bg_layer_ = bg; }

    // The batch node's scale that fits the grid into the background.
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }

private:
    void AddSymbol(const char* frame, const engine::Point& at);

    MazePuzzleManager* manager_ = nullptr;
    engine::RefPtr<engine::Sprite> bg_layer_;
    float scale_x_ = 1;
    float scale_y_ = 1;
};
