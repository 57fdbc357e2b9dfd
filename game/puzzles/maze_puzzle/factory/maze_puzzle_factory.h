#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

class MazePuzzleManager;

// The pool of trace sprites a maze lays behind its agent. It starts with
// 50 and grows by 50 whenever it runs dry; traces stay on the board until
// the maze goes.
class MazePuzzleFactory : public engine::Ref {
public:
    static constexpr const char* kTraceFrame = "maze_trace.png";
    static constexpr int kPoolStep = 50;

    MazePuzzleFactory();
    ~MazePuzzleFactory() override;

    // Keeps the manager (not retained) and fills the pool.
    bool initWithManager(MazePuzzleManager* manager);

    virtual MazePuzzleManager* manager() const { return manager_; }
    virtual void set_manager(MazePuzzleManager* manager) { manager_ = manager; }
    virtual engine::Array* pool() const { return pool_.get(); }
    // Retains.
    virtual void set_pool(engine::Array* pool) { pool_ = pool; }

    // The first pooled trace, taken out of the pool (autoreleased: its new
    // parent keeps it). Null when no trace can be made.
    engine::Sprite* AllocTrace();
    // Back into the pool.
    void FreeTrace(engine::Sprite* trace);

private:
    void Fill();

    MazePuzzleManager* manager_ = nullptr;
    engine::RefPtr<engine::Array> pool_;
};
