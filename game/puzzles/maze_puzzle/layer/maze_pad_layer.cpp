/*
 * Turns the pad's buttons into at most one move request per frame. update looks for a held button
 * when the repeat time has passed, then lets a new press replace it, and passes the result to the
 * manager, which may still refuse the move. Polling runs only between onEnter and onExit.
 */
#include "puzzles/maze_puzzle/layer/maze_pad_layer.h"

#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/maze_puzzle/model/maze_grid.h"

namespace {

float pad_clock = 0;

struct PadDirection {
    game_pad::tagButton button;
    int direction;
};
// The order the buttons are asked in.
constexpr PadDirection kButtons[] = {{game_pad::kLeft, MazeGrid::kLeft},
                                     {game_pad::kRight, MazeGrid::kRight},
                                     {game_pad::kUp, MazeGrid::kUp},
                                     {game_pad::kDown, MazeGrid::kDown}};

}  // namespace

MazePadLayer::MazePadLayer() = default;

MazePadLayer::~MazePadLayer() {
    pad_.reset();
    manager_ = nullptr;
}

bool MazePadLayer::InitWithManager(MazePuzzleManager* manager, const engine::Size& size) {
    manager_ = manager;
    setContentSize(size);
    pad_ = engine::makeRef<GamePad>();
    pad_->InitBoxType(size);
    pad_->SetOpacity(kPadOpacity);
    addChild(pad_.get());
    return true;
}

void MazePadLayer::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void MazePadLayer::onExit() {
    unscheduleUpdate();
    engine::Node::onExit();
}

void MazePadLayer::update(float dt) {
    if (!pad_) return;
    // At 60 frames a second the clock reads about 0.017, then 0.033, so a held button is asked
    // about every second frame.
    pad_clock += dt;
    const bool repeat = pad_clock > kRepeatSeconds;
    // 0 stands for no direction, so no direction in kButtons may be 0.
    int direction = 0;
    if (repeat) {
        for (const PadDirection& b : kButtons) {
            if (pad_->IsOn(b.button)) {
                direction = b.direction;
                break;
            }
        }
    }
    // A new press wins over a held button; presses of the buttons after it
    // wait for a later frame.
    for (const PadDirection& b : kButtons) {
        if (pad_->IsTriggered(b.button)) {
            direction = b.direction;
            break;
        }
    }
    // Restarts even when no button is down; a new press alone does not restart it.
    if (repeat) pad_clock = 0;
    if (direction && manager_) manager_->MoveToDirection(direction);
}
