#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "puzzles/balance_puzzle/model/balance_model.h"
#include "puzzles/puzzle_abstract.h"

class BalancesLayer;
class UserPuzzle;

// The balance scale: an object on the left pan, weights on their shadows
// below; the player drags weights onto the right pan, which holds a
// limited number, and the beam tilts after every change. Solved when the
// right pan's weights add up to the object's weight. The whole board is up
// before the play; no retry or undo of its own.
//
// The rules live in BalanceModel; the layer shows them.
//
// Arguments: "object_weight", "scale_size", "weights" (distinct values).
// Assets of the puzzle's key: the atlas "<key>.plist" over "<key>.png"
// with the frames "_bg", "_base", "_line", "_floor", "_object",
// "_<value>" and "_<value>_shadow".
class BalancePuzzleManager : public PuzzleAbstract {
public:
    BalancePuzzleManager();
    ~BalancePuzzleManager() override;

    void Init(PuzzleRootLayer* root) override;
    // The first combination that balances, alone on the pan.
    void RunPuzzleComplete() override;

    // Reads the arguments and builds the board.
    void ResetByData(UserPuzzle* puzzle);
    // Reports whether the pan balances the object.
    void CheckFinish();
    // The puzzle's key (its pictures' names).
    const char* GetSystemKey() const;
    void ShowAnswer();

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    virtual BalancesLayer* layer() const { return layer_.get(); }
    virtual unsigned int object_weight() const { return static_cast<unsigned int>(model_.object_weight()); }
    virtual unsigned int scale_size() const { return static_cast<unsigned int>(model_.scale_size()); }
    BalanceModel& model() { return model_; }
    const BalanceModel& model() const { return model_; }

private:
    void LoadData(UserPuzzle* puzzle);
    void LoadView();
    void LoadFrames();
    void LoadLayer();
    void UnloadFrames();

    PuzzleRootLayer* puzzle_root_ = nullptr;  // not retained
    UserPuzzle* user_puzzle_ = nullptr;       // not retained
    engine::RefPtr<BalancesLayer> layer_;
    BalanceModel model_;
    std::string atlas_;
};
