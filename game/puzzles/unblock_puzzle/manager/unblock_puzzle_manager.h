#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/unblock_puzzle/model/unblock_puzzle_model.h"

class PuzzleRootLayer;
class UnblockPuzzleCell;
class UnblockPuzzleLayer;
class UserPuzzle;

// The sliding blocks: pieces dragged along the grid until the agent can
// slide out through the exit beyond the board. The model holds the rules
// and where every piece lies; the layer and the pieces' sprites show it.
// Retry (confirmed, a half star) rebuilds the starting board; undo takes
// back one drag at a time, for free. While the agent leaves, and after the
// shown answer, the pieces and undo rest.
class UnblockPuzzleManager : public PuzzleAbstract {
public:
    static constexpr const char* kAtlas = "unblock_puzzle.plist";

    UnblockPuzzleManager();
    ~UnblockPuzzleManager() override;

    void Init(PuzzleRootLayer* root) override;
    // Nothing: the pieces take touches as soon as they are on stage.
    void RunPuzzle() override;
    // The agent straight to its goal.
    void RunPuzzleComplete() override;
    void RunRetry() override;
    void RunUndo() override;
    void RetryLogic() override;

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    UnblockPuzzleModel* model() const { return model_.get(); }
    void set_model(UnblockPuzzleModel* model) { model_ = model; }
    UnblockPuzzleLayer* node() const { return node_.get(); }
    void set_node(UnblockPuzzleLayer* node);

    // The starting board of the puzzle: model and view rebuilt.
    void ResetByUserPuzzle(UserPuzzle* puzzle);

    // ---- geometry, in the pieces' container (pixels) and squares
    // Design pixels per square of the piece's picture; 0 when unknown.
    float UnitOf(const UnblockPuzzleCell* cell) const;
    // The centre of the piece's picture when its lower-left square is at
    // squares (fractional while dragged), and back.
    engine::Point PixelOf(const UnblockPuzzleCell* cell, const engine::Point& squares) const;
    engine::Point SquaresOf(const UnblockPuzzleCell* cell, const engine::Point& pixel) const;
    engine::Point GetPositionByRect(const UnblockPuzzleCell* cell, const UnblockRect& rect) const;
    // (pixel - the position of its squares), in squares.
    engine::Point GetDeltaCoordByPos(const UnblockPuzzleCell* cell, const engine::Point& pixel) const;
    // Its squares moved by that delta, rounded to the nearest (halves to
    // even).
    UnblockRect GetRectByPosition(const UnblockPuzzleCell* cell, const engine::Point& pixel) const;

    // ---- rules (the model's)
    bool IsMovable(const UnblockRect& rect, int id) const;
    bool IsMovable(const UnblockPuzzleCell* cell, const engine::Point& pixel) const;
    bool IsInInvalidArea(const UnblockRect& rect) const;
    bool IsFinishableState() const;
    // Reports solved exactly when the agent covers a square off the board.
    void CheckSolution();

private:
    void LoadFrames();
    void UnloadFrames();
    void LoadModel();
    void LoadView();
    void LoadLayer();

    PuzzleRootLayer* puzzle_root_ = nullptr;
    UserPuzzle* user_puzzle_ = nullptr;
    engine::RefPtr<UnblockPuzzleModel> model_;
    engine::RefPtr<UnblockPuzzleLayer> node_;
    bool frames_loaded_ = false;
};
