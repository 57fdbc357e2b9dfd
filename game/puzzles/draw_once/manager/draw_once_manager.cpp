/*
 * Runs a one-stroke puzzle by joining the model, which holds the rules, to the layer, which holds
 * touches and sprites. ResetWithData builds both for a figure, RunPuzzle starts the layer's loop,
 * and each frame comes back through Mainloop, which feeds the waiting touches to the model and
 * then tests for a solution. A solved board is reported to the root layer and stopped by a delayed
 * callback.
 */
#include "puzzles/draw_once/manager/draw_once_manager.h"

#include "model/user/user_puzzle.h"
#include "puzzles/draw_once/layer/draw_once_layer.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

// Cells are square: the board's width less this margin over the stage width.
constexpr float kBoardMargin = 40;

using namespace puzzle_draw_once;

}  // namespace

DrawOnceManager::DrawOnceManager() = default;

// The layer's pointer back is cleared before it is removed, since another reference may keep the
// layer alive longer than the manager; its callbacks then do nothing.
DrawOnceManager::~DrawOnceManager() {
    StopPuzzle();
    if (play_layer_) {
        play_layer_->set_manager(nullptr);
        play_layer_->removeFromParent();
    }
}

void DrawOnceManager::Init(PuzzleRootLayer* root) {
    root_layer_ = root;
}

void DrawOnceManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    DrawOnceModel::Data data;
    // Bad data has been reported: the board stays empty.
    if (!DrawOnceModel::ParseArgs(puzzle ? puzzle->GetArgs() : nullptr, &data)) data = DrawOnceModel::Data();
    ResetWithData(data);
}

void DrawOnceManager::ResetWithData(const DrawOnceModel::Data& data) {
    StopPuzzle();
    if (play_layer_) {
        play_layer_->set_manager(nullptr);
        play_layer_->removeFromParent();
        play_layer_.reset();
    }
    // Makes the next check send a report whatever the result, even an unsolved one.
    reported_ = false;
    engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr;
    const float board_width = board ? board->getContentSize().width : 0;
    // A board 640 wide and a stage of 5 columns give (640 - 40) / 5 = 120. A stage without columns
    // gets 0 instead of a division by zero.
    const float cell = data.stage_width > 0 ? (board_width - kBoardMargin) / static_cast<float>(data.stage_width) : 0;
    // Must come before the layer is built, which reads the cell size and the figure from the
    // model.
    model_.Reset(data, cell);
    auto layer = engine::RefPtr<DrawOnceLayer>::adopt(new DrawOnceLayer);
    if (!layer->InitWithGameManager(this)) return;
    play_layer_ = layer;
    if (board) board->addChild(play_layer_.get());
}

// A second call while running does nothing, so the loop and the touch delegate are not registered
// twice.
void DrawOnceManager::RunPuzzle() {
    if (!play_layer_ || running_) return;
    running_ = true;
    play_layer_->StartLoop();
}

void DrawOnceManager::StopPuzzle() {
    running_ = false;
    if (play_layer_) play_layer_->StopLoop();
}

void DrawOnceManager::RunPuzzleComplete() {
    model_.ShowAnswer();
    if (play_layer_) play_layer_->ShowStroke(model_);
}

void DrawOnceManager::Mainloop(float) {
    typeDrawOnceControl control = kControlNone;
    engine::Point grid, position;
    // Every touch since the last frame, in order.
    while (GetInput(&control, &grid, &position)) UpdateGameLogic(control, grid, position);
    CheckCompleted();
}

bool DrawOnceManager::GetInput(typeDrawOnceControl* control, engine::Point* grid, engine::Point* position) {
    return play_layer_ && play_layer_->GetUserInput(control, grid, position);
}

void DrawOnceManager::UpdateGameLogic(typeDrawOnceControl control, const engine::Point& grid,
                                      const engine::Point& position) {
    busy_ = true;
    // When the model answers a touch with an end, the second pass below replaces this result, so
    // the click and the lost half star are then decided by that pass alone.
    DrawOnceModel::StepResult result = model_.UpdateGameLogic(control, grid, position);
    if (result.layer_control == kControlEnded) {
        // Not begun on a dot: the stroke ends here, costing nothing.
        result = model_.UpdateGameLogic(kControlEnded, grid, position);
    }
    if (result.click) PMAudioEngine::SharedObject()->PlayButtonClick3();
    if (result.lost_half_star) DecreaseGamePoint();
    if (play_layer_) play_layer_->ShowStroke(model_);
    busy_ = false;
}

// An unsolved board is reported once and then stays quiet until the answer changes. Setting the
// model as completed makes later calls return at once, so the stop is scheduled a single time.
void DrawOnceManager::CheckCompleted() {
    if (model_.completed()) return;
    const bool solved = model_.IsPuzzleCompleted();
    if (root_layer_ && (!reported_ || solved != reported_solved_)) {
        // Only a change is news: a report every frame would re-enable the
        // frame's controls under its panels.
        root_layer_->UpdateUserSolution(solved, true);
        reported_ = true;
        reported_solved_ = solved;
    }
    if (!solved) return;
    model_.set_completed(true);
    if (play_layer_) play_layer_->ScheduleDelayedStop();
}

// The loop is stopped first, so no more touches reach the model when the root layer is told.
void DrawOnceManager::DelayedStopPuzzle(float) {
    StopPuzzle();
    if (root_layer_) root_layer_->RemoveTypeManagerExitSelector();
}

void DrawOnceManager::DecreaseGamePoint() {
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
}
