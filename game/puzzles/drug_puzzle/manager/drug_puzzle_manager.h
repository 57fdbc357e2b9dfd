#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"

class DrugPuzzleModel;
class DrugPuzzleNode;
class PuzzleRootLayer;
class UserPuzzle;

// The drug regions puzzle: a board of drug cells that the player divides
// into regions by drawing lines along the inner cell edges; solved when
// every required group of drugs has a region holding exactly that group.
// Every line change reports the solved state at once (the kind judges
// itself); the shown answer draws the answer's borders. No retry
// confirmation and no undo: both only click.
//
// Made by the key table with initByPuzzleRoot(frame), then
// ResetByUserPuzzle(puzzle). The atlas "<puzzle key>.plist" is loaded by
// the reset and unloaded when the manager goes.
class DrugPuzzleManager : public PuzzleAbstract {
public:
    DrugPuzzleManager();
    ~DrugPuzzleManager() override;

    // LoadModel and LoadView (the board node under the frame's game board,
    // of its size). False (with the failed check) when any is missing.
    bool initByPuzzleRoot(PuzzleRootLayer* root);
    // LoadFrames, the model's reset, the board's reset.
    void ResetByUserPuzzle(UserPuzzle* puzzle);

    void RunPuzzle() override;
    // ShowAnswer.
    void RunPuzzleComplete() override;

    // The solved test of the model, reported to the frame.
    void CheckComplete();
    // Every line replaced by the answer's; solved is reported only when the
    // puzzle holds an answer and the board it draws passes the solved test.
    void ShowAnswer();

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    DrugPuzzleModel* model() const { return model_.get(); }
    DrugPuzzleNode* node() const { return node_.get(); }

private:
    void LoadModel();
    void LoadView();
    void LoadFrames(UserPuzzle* puzzle);
    void UnloadFrames();

    PuzzleRootLayer* puzzle_root_ = nullptr;  // not retained: it outlives the manager
    engine::RefPtr<DrugPuzzleModel> model_;
    engine::RefPtr<DrugPuzzleNode> node_;
    std::string atlas_;
};
