#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/draw_once/model/draw_once_model.h"
#include "puzzles/puzzle_abstract.h"

class DrawOnceLayer;
class PuzzleRootLayer;
class UserPuzzle;

// The one-stroke drawing puzzle: trace every line of a figure of dots in
// one stroke. A stroke lifted (or slid off the board) before the end wipes
// the trace and costs a half star. The rules run once per frame: the play
// layer records the touches and the loop takes them in order. When the last
// line is traced the solution is reported and the puzzle stops itself on
// the next frame. Retry and undo only click.
//
// Made by the key table with Init(frame), then ResetWithData(puzzle), and
// bound with stop.
class DrawOnceManager : public PuzzleAbstract {
public:
    DrawOnceManager();
    ~DrawOnceManager() override;

    void Init(PuzzleRootLayer* root) override;
    // Reads the figure from the puzzle (bad data is the failed check and an
    // empty board) and builds the board.
    void ResetWithData(UserPuzzle* puzzle);
    void ResetWithData(const DrawOnceModel::Data& data);

    // The loop and the play layer's touches start.
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    void StopPuzzle() override;

    void Mainloop(float dt);
    bool GetInput(puzzle_draw_once::typeDrawOnceControl* control, engine::Point* grid, engine::Point* position);
    void UpdateGameLogic(puzzle_draw_once::typeDrawOnceControl control, const engine::Point& grid,
                         const engine::Point& position);
    // The solved state, reported to the frame when it differs from the last
    // report; the stop is scheduled once solved.
    void CheckCompleted();
    void DelayedStopPuzzle(float dt);
    void DecreaseGamePoint();

    PuzzleRootLayer* root_layer() const { return root_layer_; }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    DrawOnceLayer* play_layer() const { return play_layer_.get(); }
    const DrawOnceModel& model() const { return model_; }
    int stage_width() const { return model_.stage_width(); }
    int stage_height() const { return model_.stage_height(); }
    int stage_size() const { return model_.stage_size(); }
    float cell_width() const { return model_.cell_width(); }
    float cell_height() const { return model_.cell_height(); }
    bool running() const { return running_; }
    bool busy() const { return busy_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: it outlives the manager
    engine::RefPtr<DrawOnceLayer> play_layer_;
    UserPuzzle* user_puzzle_ = nullptr;       // the data model owns it
    DrawOnceModel model_;
    bool running_ = false;
    bool busy_ = false;
    // The last solved state told to the frame, once one was.
    bool reported_ = false;
    bool reported_solved_ = false;
};
