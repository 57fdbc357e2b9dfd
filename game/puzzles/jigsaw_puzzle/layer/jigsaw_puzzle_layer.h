#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class JigsawPuzzleManager;

// The jigsaw's board: the background "<key>_bg.png", the outline picture
// "<key>_solution.png" on it, and a batch node over the outline picture
// (of its size, so the pieces live in the outline picture's space)
// holding the pieces.
class JigsawPuzzleLayer : public engine::Node {
public:
    static constexpr unsigned kBatchCapacity = 15;

    JigsawPuzzleLayer();
    ~JigsawPuzzleLayer() override;

    // Builds the board and lays the pieces out as the manager's model says;
    // a null manager is the failed check (false).
    bool initByManager(JigsawPuzzleManager* manager);

    virtual JigsawPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(JigsawPuzzleManager* manager) { manager_ = manager; }
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* bg) { bg_ = bg; }
    virtual engine::Sprite* solution() const { return solution_.get(); }
    virtual void set_solution(engine::Sprite* solution) { solution_ = solution; }
    virtual engine::SpriteBatchNode* batch() const { return batch_.get(); }
    virtual void set_batch(engine::SpriteBatchNode* batch) { batch_ = batch; }

private:
    JigsawPuzzleManager* manager_ = nullptr;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> solution_;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
};
