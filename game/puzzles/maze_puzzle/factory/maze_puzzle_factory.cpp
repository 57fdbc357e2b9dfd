/*
 * Keeps ready-made trace sprites in an array, so that a trace can usually be laid without creating
 * one. AllocTrace takes from the front and FreeTrace appends to the end; both need the pool that
 * initWithManager makes.
 */
#include "puzzles/maze_puzzle/factory/maze_puzzle_factory.h"

#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/maze_puzzle/factory/maze_puzzle_factory";

}  // namespace

MazePuzzleFactory::MazePuzzleFactory() = default;

MazePuzzleFactory::~MazePuzzleFactory() {
    pool_.reset();
    manager_ = nullptr;
}

bool MazePuzzleFactory::initWithManager(MazePuzzleManager* manager) {
    manager_ = manager;
    pool_ = engine::Array::createWithCapacity(kPoolStep);
    Fill();
    return true;
}

void MazePuzzleFactory::Fill() {
    for (int i = 0; i < kPoolStep; ++i) {
        engine::Sprite* trace = engine::Sprite::createWithSpriteFrameName(kTraceFrame);
        // A missing frame ends the filling early; traces already added stay in the pool.
        if (!trace) return;
        // Lights up what lies beneath, like the agent.
        trace->setBlendFunc({engine::blend::kDstColor, engine::blend::kOne});
        pool_->addObject(trace);
    }
}

engine::Sprite* MazePuzzleFactory::AllocTrace() {
    if (!pool_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    if (pool_->empty()) Fill();
    auto* trace = engine::as<engine::Sprite>(pool_->objectAtIndex(0));
    if (!trace) return nullptr;
    // The pool may hold the only reference, so removing the trace first could destroy it. The
    // autorelease below balances this retain.
    trace->retain();
    pool_->removeObjectAtIndex(0);
    trace->autorelease();
    return trace;
}

void MazePuzzleFactory::FreeTrace(engine::Sprite* trace) {
    if (!pool_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (trace) pool_->addObject(trace);
}
