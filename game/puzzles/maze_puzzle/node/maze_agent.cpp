/*
 * Glides the agent's sprite from cell to cell and lays a trace bar behind it. MoveToIndex takes
 * both cell centres from the manager, starts the motion and passes the same two points to
 * LayTrace, so bar and agent cover the same stretch in the same time. The animating flag stays up
 * until the callback at the end of the motion.
 */
#include "puzzles/maze_puzzle/node/maze_agent.h"

#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "puzzles/maze_puzzle/factory/maze_puzzle_factory.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"

MazeAgent::MazeAgent() = default;

MazeAgent::~MazeAgent() {
    manager_ = nullptr;
}

bool MazeAgent::initWithManager(MazePuzzleManager* manager) {
    if (!initWithSpriteFrameName(kFrame)) return false;
    manager_ = manager;
    // Lights up what lies beneath.
    setBlendFunc({engine::blend::kDstColor, engine::blend::kOne});
    return true;
}

void MazeAgent::MoveToIndex(int target) {
    if (!manager_) return;
    const engine::Point from = manager_->PointWithIndex(index_);
    const engine::Point to = manager_->PointWithIndex(target);
    // Changed at once, after the old centre has been read, so the index names the target while the
    // sprite is still on its way.
    index_ = target;
    animating_ = true;
    // A move begun during another replaces it. The old callback goes with the old motion, so it
    // cannot lower the flag while the new one runs.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, to),
        engine::CallFunc::create(this, engine::voidHandler(&MazeAgent::ReleaseAnimating))));
    if (target != 0) LayTrace(from, to);
}

void MazeAgent::ReleaseAnimating() {
    animating_ = false;
}

void MazeAgent::LayTrace(const engine::Point& from, const engine::Point& to) {
    MazePuzzleFactory* factory = manager_->factory();
    engine::SpriteBatchNode* batch = manager_->batch_node();
    engine::Sprite* trace = factory ? factory->AllocTrace() : nullptr;
    if (!trace || !batch) return;
    const engine::Size size = trace->getContentSize();
    // The scales below divide by both sizes.
    if (size.width <= 0 || size.height <= 0) return;
    const float dx = std::fabs(to.x - from.x);
    const float dy = std::fabs(to.y - from.y);
    // The bar reaches half a trace beyond each centre: a trace 10 wide between centres 40 apart
    // gets (10 + 40) / 10 = 5 along the move and 1 across it.
    const float target_x = (size.width + dx) / size.width;
    const float target_y = (size.height + dy) / size.height;
    trace->setPosition(engine::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
    // Grows from the middle along the move into a bar from centre to centre.
    if (dy == 0) {
        trace->setScaleX(0);
        trace->setScaleY(target_y);
    } else {
        trace->setScaleX(target_x);
        trace->setScaleY(0);
    }
    batch->addChild(trace);
    trace->runAction(engine::ScaleTo::create(kMoveSeconds, target_x, target_y));
}
