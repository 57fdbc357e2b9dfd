#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/pushpush/model/pushpush_stage.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class Node;
}

class GamePad;
class PushpushGameEntity;
class PushpushPlayLayer;
class PuzzleStatic;
class UserPuzzle;

// Box pushing: the player steers the figure with the direction pad, one
// cell a step (0.3 s), and pushes a box when the cell behind it is free;
// the puzzle is solved when every goal holds a box. Undo takes a step
// back; retry (confirmed, half a star) rebuilds the stage from the data.
//
// Parameters: "x_size", "y_size", "stage" (row-major from the top: '0'
// empty, '#' wall, '*' goal, 'o' box, 'p' player), "goal_cell" (extra goals
// as points from the bottom, may be absent) and the images "back_img",
// "tile_img", "goal_img", "obj_img", "player_img".
class PushpushGameManager : public PuzzleAbstract {
public:
    static constexpr int kCellSize = 80;
    // One step's walk, in seconds.
    static constexpr float kStepSeconds = 0.3f;

    PushpushGameManager();
    ~PushpushGameManager() override;

    // ---- the contract
    void Init(PuzzleRootLayer* frame) override;
    // The per-frame loop starts.
    void RunPuzzle() override;
    // Every box onto a goal at once (after a running step).
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    // The click and the frame's confirmation.
    void RunRetry() override;
    // The click, then the last step back (after a running one).
    void RunUndo() override;
    // Half a star less and the stage as the data gives it.
    void RetryLogic() override;

    void ResetWithData(UserPuzzle* puzzle);
    void ResetWithData(const std::string& stage, const std::vector<PushpushStage::Coord>& goal_cells,
                       int x_size, int y_size);

    // ---- the loop
    void Mainloop(float dt);
    void GetInput(int* dx, int* dy) const;
    void UpdatePlayer(int dx, int dy);
    // Reports the solved state to the frame when it changed since the last
    // report (the first time always), never while a step runs.
    void CheckCompleted(int dx, int dy);
    void SetAvailablePlayerMove();
    bool IsPuzzleCompleted() const { return stage_.IsPuzzleCompleted(); }

    // ---- geometry
    int IndexFromCoord(const PushpushStage::Coord& coord) const { return stage_.IndexFromCoord(coord); }
    void GeneratePositionFromCoord(engine::Point* out, const PushpushStage::Coord& coord) const;

    // ---- accessors
    virtual int stage_width() const { return stage_.width(); }
    virtual int stage_height() const { return stage_.height(); }
    virtual bool is_moved() const { return is_moved_; }
    virtual int move_count() const { return stage_.move_count(); }
    virtual int cell_width() const { return kCellSize; }
    virtual int cell_height() const { return kCellSize; }
    PuzzleRootLayer* root_layer() const { return root_layer_; }
    engine::Node* game_board() const { return game_board_; }
    PushpushPlayLayer* play_layer() const { return play_layer_.get(); }
    GamePad* game_pad() const { return game_pad_; }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    const std::string& image_background() const { return params_.back_img; }
    const std::string& image_tile() const { return params_.tile_img; }
    const std::string& image_package() const { return params_.obj_img; }
    const std::string& image_goal() const { return params_.goal_img; }
    const std::string& image_player() const { return params_.player_img; }
    bool is_running() const { return is_running_; }
    int stage_size() const { return stage_.width() * stage_.height(); }
    const PushpushStage& stage() const { return stage_; }
    // The sprite of a stage entity, or null.
    PushpushGameEntity* entity_sprite(int id) const;
    // Undos and a shown answer waiting for the running step.
    int pending_undos() const { return pending_undos_; }

private:
    void RemoveAllEntities();
    PushpushGameEntity* MakeEntityByStageObject(char type);
    void MovePlayer(const PushpushStage::Step& step, bool undo);
    void Place(int id);
    void DoUndo();
    void DoAnswer();

    PuzzleRootLayer* root_layer_ = nullptr;  // the frame outlives the kind
    engine::Node* game_board_ = nullptr;     // the frame's
    engine::RefPtr<PushpushPlayLayer> play_layer_;
    GamePad* game_pad_ = nullptr;  // the play layer's
    UserPuzzle* user_puzzle_ = nullptr;
    PuzzleStatic* static_puzzle_ = nullptr;
    PushpushStage::Params params_;
    PushpushStage stage_;
    std::vector<engine::RefPtr<PushpushGameEntity>> sprites_;  // by entity id
    bool is_moved_ = false;
    bool is_running_ = false;
    bool reported_ = false;
    bool reported_solved_ = false;
    int pending_undos_ = 0;
    bool pending_answer_ = false;
};
