#pragma once

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"

class PuzzleRootLayer;
class StickGameLayer;

// The matchsticks: sticks picked up and put down one at a time, within the
// move budget, until they lie as one of the answers. Retry (confirmed, a
// half star) brings back the starting layout; undo takes back the stick in
// the hand or the last move.
class StickGameManager : public PuzzleAbstract {
public:
    StickGameManager();
    ~StickGameManager() override;

    void Init(PuzzleRootLayer* root) override;
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    void RunRetry() override;
    void RunUndo() override;
    void RetryLogic() override;

    StickGameLayer* game_layer() const { return game_layer_.get(); }

private:
    PuzzleRootLayer* root_ = nullptr;
    engine::RefPtr<StickGameLayer> game_layer_;
};
