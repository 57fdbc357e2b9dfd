#pragma once

// A fake mini-puzzle kind, so the frame is driven before any real kind
// exists: a board-sized switch under the game board that a tap turns
// solved or not, every contract call recorded in order.
//
// Keys (rows put ahead of the key tables while a FakePuzzleKinds lives):
//   ^p_fake_stop_      bound with stop
//   ^p_fake_restart_   bound with auto restart
//   ^p_fake_           the plain binding
// The switch reports UpdateUserSolution(solved, show), show as set (true by
// default: a kind that judges itself); its retry confirms through the
// frame and costs a half star; its undo only clicks.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class LayerColor;
class MenuItem;
class Ref;
}  // namespace engine

namespace testing_support {

class FakePuzzleManager : public PuzzleAbstract {
public:
    FakePuzzleManager();
    ~FakePuzzleManager() override;

    void Init(PuzzleRootLayer* frame) override;
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    void RunRetry() override;
    void RunUndo() override;
    void RetryLogic() override;
    void RunAutoRestart() override;

    // The board's switch, as a tap on it does.
    void SetSolved(bool solved);
    void OnSwitch(engine::Ref* sender);
    bool solved() const { return solved_; }
    // What SetSolved reports as show.
    void set_show(bool show) { show_ = show; }
    engine::MenuItem* switch_item() const { return switch_item_; }
    PuzzleRootLayer* frame() const { return frame_; }

    // Every call of every fake made since the last Clear, as "Init",
    // "RunPuzzle", ..., "destroyed".
    static std::vector<std::string>& Calls();
    // The fake made last (null once it is gone).
    static FakePuzzleManager* Last();

private:
    void Paint();

    PuzzleRootLayer* frame_ = nullptr;
    bool solved_ = false;
    bool show_ = true;
    // Under the frame's game board.
    engine::LayerColor* board_ = nullptr;
    engine::MenuItem* switch_item_ = nullptr;
};

// Puts the fake's rows ahead of the key tables for its lifetime and clears
// the call log.
class FakePuzzleKinds {
public:
    FakePuzzleKinds();
    ~FakePuzzleKinds();
    FakePuzzleKinds(const FakePuzzleKinds&) = delete;
    FakePuzzleKinds& operator=(const FakePuzzleKinds&) = delete;
};

}  // namespace testing_support
