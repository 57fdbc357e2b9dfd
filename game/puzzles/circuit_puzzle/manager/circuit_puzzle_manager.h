#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_coord.h"
#include "puzzles/puzzle_abstract.h"

class CircuitPuzzleModel;
class CircuitPuzzleNode;
class PuzzleRootLayer;
class UserPuzzle;

// The circuit loops puzzle: a grid of connection points, some joined by
// fixed wires; the player draws wires between neighbouring points, at most
// two on a point. Solved when every point carries two (closed loops through
// all points); then current runs through every wire. Every time the finger
// reaches another point the board is tested and reported (the kind judges
// itself). The retry is confirmed and then leaves the board as it is; undo
// only clicks.
//
// Made by the key table with Init(frame), then ResetByUserPuzzle(puzzle),
// which builds the whole board. The atlas "p_circuit.plist" is loaded by
// Init and unloaded when the manager goes.
class CircuitPuzzleManager : public PuzzleAbstract {
public:
    static constexpr const char* kAtlas = "p_circuit.plist";

    CircuitPuzzleManager();
    ~CircuitPuzzleManager() override;

    // LoadFrames, LoadModel, LoadView (the board node under the frame's game
    // board, of its size); made once.
    void Init(PuzzleRootLayer* root) override;
    // The model reads the puzzle; the board is built from it.
    void ResetByUserPuzzle(UserPuzzle* puzzle);

    void RunPuzzle() override;
    // The drawn wires make way for the answer's.
    void RunPuzzleComplete() override;
    // The click, then the frame's confirmation.
    void RunRetry() override;
    // Confirming a retry leaves the board and the score as they are.
    void RetryLogic() override;

    // The solved test reported to the frame; the current on when solved,
    // off otherwise. Answers the test.
    bool CheckComplete();
    void TurnOnElectric();
    void TurnOffElectric();
    void RemoveAllLine();
    void AddLineFromSolutions();
    engine::Point GetPositionByCoord(const CircuitPuzzleCoord& coord) const;
    CircuitPuzzleCoord GetCoordByPosition(const engine::Point& position) const;
    bool IsValidCoord(const CircuitPuzzleCoord& coord) const;

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    CircuitPuzzleModel* model() const { return model_.get(); }
    void set_model(CircuitPuzzleModel* model);
    CircuitPuzzleNode* node() const { return node_.get(); }
    void set_node(CircuitPuzzleNode* node);
    // The puzzle's system key: its frames are named by it.
    std::string system_key() const;

private:
    void LoadFrames();
    void LoadModel();
    void LoadView();

    PuzzleRootLayer* puzzle_root_ = nullptr;  // not retained: it outlives the manager
    UserPuzzle* user_puzzle_ = nullptr;       // the data model owns it
    engine::RefPtr<CircuitPuzzleModel> model_;
    engine::RefPtr<CircuitPuzzleNode> node_;
    bool frames_loaded_ = false;
};
