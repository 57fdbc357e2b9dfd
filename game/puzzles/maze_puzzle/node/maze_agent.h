#pragma once

#include "engine/scene/Sprite.h"

class MazePuzzleManager;

// The player's marker on the maze: it slides one cell per move and leaves
// a glowing trace behind.
class MazeAgent : public engine::Sprite {
public:
    static constexpr const char* kFrame = "maze_agent.png";
    // One move's slide, in seconds.
    static constexpr float kMoveSeconds = 0.1f;

    MazeAgent();
    ~MazeAgent() override;

    // The agent frame (false when it is missing) and the manager (not
    // retained).
    bool initWithManager(MazePuzzleManager* manager);

    // The cell the agent is in or moving to.
    int index() const { return index_; }
    bool animating() const { return animating_; }
    MazePuzzleManager* manager() const { return manager_; }

    // Slides to the cell and lays a trace from the old cell to it (none for
    // a move into cell 0, the first placement included).
    void MoveToIndex(int target);
    void ReleaseAnimating();

private:
    void LayTrace(const engine::Point& from, const engine::Point& to);

    MazePuzzleManager* manager_ = nullptr;
    int index_ = 0;
    bool animating_ = false;
};
