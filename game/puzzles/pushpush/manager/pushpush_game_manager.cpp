/*
 * Steps the box-pushing stage by its rules and plays each accepted step as a short walk of the
 * sprites. A frame of the main loop runs a waiting undo or answer, reads the pad, asks the stage
 * for a step and reports the solved state if it changed. The stage changes at once and the sprites
 * follow, so is_moved_ holds back steps, undos and reports until the walk ends. Sprites are stored
 * under the stage's entity ids, which ties the two together. Init comes first, then ResetWithData,
 * then RunPuzzle.
 */
#include "puzzles/pushpush/manager/pushpush_game_manager.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_puzzle.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/pushpush/entity/pushpush_game_entity.h"
#include "puzzles/pushpush/layer/pushpush_play_layer.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/pushpush/manager/pushpush_game_manager";

engine::Scheduler* Scheduler() {
    return engine::Director::shared().getScheduler();
}

}  // namespace

PushpushGameManager::PushpushGameManager() = default;

// The loop stops first so that no frame reaches a half-dismantled manager. The pad belongs to the
// play layer, so the frame's pointer to it is cleared before the layer goes, and only if the frame
// still holds this pad.
PushpushGameManager::~PushpushGameManager() {
    StopPuzzle();
    if (root_layer_ && game_pad_ && root_layer_->game_pad() == game_pad_) root_layer_->set_game_pad(nullptr);
    RemoveAllEntities();
    if (play_layer_) play_layer_->removeFromParentAndCleanup(true);
    play_layer_.reset();
}

void PushpushGameManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
    game_board_ = frame ? frame->game_board() : nullptr;
}

// An id outside the list, such as the -1 of a step without a box, gives null, which MovePlayer
// relies on.
PushpushGameEntity* PushpushGameManager::entity_sprite(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return nullptr;
    return sprites_[static_cast<std::size_t>(id)].get();
}

void PushpushGameManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    static_puzzle_ = puzzle ? engine::as<PuzzleStatic>(puzzle->static_data()) : nullptr;
    params_ = PushpushStage::ReadParams(puzzle ? puzzle->GetArgs() : nullptr);
    ResetWithData(params_.stage, params_.goal_cells, params_.width, params_.height);
}

void PushpushGameManager::RemoveAllEntities() {
    for (auto& sprite : sprites_)
        if (sprite) sprite->removeFromParentAndCleanup(true);
    sprites_.clear();
}

PushpushGameEntity* PushpushGameManager::MakeEntityByStageObject(char type) {
    const char* image = nullptr;
    switch (type) {
        case PushpushStage::kWall:
            // Walls are drawn by the background.
            break;
        case PushpushStage::kGoal:
            image = params_.goal_img.c_str();
            break;
        case PushpushStage::kBox:
            image = params_.obj_img.c_str();
            break;
        case PushpushStage::kPlayer:
            image = params_.player_img.c_str();
            break;
        default:
            PM_FAILED_CHECK(kSourcePath);
            return nullptr;
    }
    auto* entity = new PushpushGameEntity;
    entity->initWithType(static_cast<PushpushStage::EntityType>(type), image);
    entity->autorelease();
    return entity;
}

void PushpushGameManager::ResetWithData(const std::string& stage,
                                        const std::vector<PushpushStage::Coord>& goal_cells, int x_size,
                                        int y_size) {
    StopPuzzle();
    // A new stage on a running frame gets its pad in the state the old one
    // had; the first waits for the frame to switch it on.
    bool pad_on = false;
    // The left button's state stands for the whole pad. It is read here because the pad may go
    // with the play layer released below.
    if (game_pad_) {
        GamePadButton* left = game_pad_->button(game_pad::kLeft);
        pad_on = left && left->enable();
        if (root_layer_ && root_layer_->game_pad() == game_pad_) root_layer_->set_game_pad(nullptr);
    }
    game_pad_ = nullptr;
    RemoveAllEntities();
    if (play_layer_) play_layer_->removeFromParentAndCleanup(true);
    play_layer_.reset();
    is_moved_ = false;
    reported_ = false;
    pending_undos_ = 0;
    pending_answer_ = false;

    stage_.Load(stage, goal_cells, x_size, y_size);
    for (const PushpushStage::Entity& entity : stage_.entities()) {
        PushpushGameEntity* sprite = MakeEntityByStageObject(entity.type);
        // A null is stored too, or the later sprites would slip off their entity ids.
        sprites_.emplace_back(sprite);
        if (!sprite) continue;
        sprite->set_tile_coord(entity.coord);
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        engine::Point at;
        GeneratePositionFromCoord(&at, entity.coord);
        sprite->setPosition(at);
    }

    play_layer_ = engine::makeRef<PushpushPlayLayer>();
    play_layer_->InitWithGameManager(this);
    if (game_board_) game_board_->addChild(play_layer_.get());
    game_pad_ = play_layer_->game_pad();
    if (root_layer_) root_layer_->set_game_pad(game_pad_);
    if (game_pad_) game_pad_->SetEnable(pad_on);
}

// Gives the centre of the cell, measured from the grid's lower-left corner: cell (2, 0) lies at 80
// x 2.5 = 200 and 80 x 0.5 = 40.
void PushpushGameManager::GeneratePositionFromCoord(engine::Point* out,
                                                    const PushpushStage::Coord& coord) const {
    if (!out) return;
    *out = engine::Point(static_cast<float>(kCellSize) * (static_cast<float>(coord.x) + 0.5f),
                         static_cast<float>(kCellSize) * (static_cast<float>(coord.y) + 0.5f));
}

void PushpushGameManager::RunPuzzle() {
    Scheduler()->scheduleSelector(engine::floatHandler(&PushpushGameManager::Mainloop), this, 0, false);
    is_running_ = true;
}

void PushpushGameManager::StopPuzzle() {
    Scheduler()->unscheduleSelector(engine::floatHandler(&PushpushGameManager::Mainloop), this);
    is_running_ = false;
}

// An undo that starts a walk sets is_moved_, so the same frame takes no input and makes no report.
// The answer stays behind the waiting undos: with two undos and an answer queued, both walks
// finish before the answer shows.
void PushpushGameManager::Mainloop(float) {
    // What waited for the last step goes first, one thing a frame.
    if (!is_moved_ && pending_undos_ > 0) {
        --pending_undos_;
        DoUndo();
    } else if (!is_moved_ && pending_answer_) {
        pending_answer_ = false;
        DoAnswer();
    }
    int dx = 0;
    int dy = 0;
    GetInput(&dx, &dy);
    UpdatePlayer(dx, dy);
    CheckCompleted(dx, dy);
}

// The first pressed direction in the order left, right, up, down wins, so a step is never
// diagonal. With nothing pressed both values stay as the caller set them. Up is +1 because rows
// count from the bottom.
void PushpushGameManager::GetInput(int* dx, int* dy) const {
    if (!game_pad_) return;
    if (game_pad_->IsOn(game_pad::kLeft))
        *dx = -1;
    else if (game_pad_->IsOn(game_pad::kRight))
        *dx = 1;
    else if (game_pad_->IsOn(game_pad::kUp))
        *dy = 1;
    else if (game_pad_->IsOn(game_pad::kDown))
        *dy = -1;
}

void PushpushGameManager::UpdatePlayer(int dx, int dy) {
    if (is_moved_ || (dx == 0 && dy == 0)) return;
    PushpushStage::Step step;
    if (stage_.TryStep(dx, dy, &step)) MovePlayer(step, false);
}

// Animates a step the stage has already made or taken back. Callers make sure no walk is running,
// because stopAllActions would drop the callback that clears is_moved_ and the player would stay
// locked. The box walks for the same time, so the player's callback serves for both.
void PushpushGameManager::MovePlayer(const PushpushStage::Step& step, bool undo) {
    PushpushGameEntity* player = entity_sprite(step.player);
    if (!player) return;
    // Set after the null check, since without a player sprite no callback would clear it.
    is_moved_ = true;
    const PushpushStage::Coord player_to = undo ? step.player_from : step.player_to;
    engine::Point at;
    GeneratePositionFromCoord(&at, player_to);
    player->set_tile_coord(player_to);
    player->stopAllActions();
    player->runAction(engine::Sequence::create(
        engine::MoveTo::create(kStepSeconds, at),
        engine::CallFunc::create(this, engine::voidHandler(&PushpushGameManager::SetAvailablePlayerMove))));
    if (PushpushGameEntity* box = entity_sprite(step.box)) {
        const PushpushStage::Coord box_to = undo ? step.box_from : step.box_to;
        GeneratePositionFromCoord(&at, box_to);
        box->set_tile_coord(box_to);
        box->stopAllActions();
        box->runAction(engine::MoveTo::create(kStepSeconds, at));
        PMAudioEngine::SharedObject()->PlayPushObject();
    }
}

void PushpushGameManager::SetAvailablePlayerMove() {
    is_moved_ = false;
}

// A change either way is reported, so undoing the winning push reports false. ResetWithData clears
// reported_, which makes the first check of a new stage report in any case.
void PushpushGameManager::CheckCompleted(int, int) {
    if (is_moved_ || !root_layer_) return;
    const bool solved = stage_.IsPuzzleCompleted();
    if (reported_ && solved == reported_solved_) return;
    reported_ = true;
    reported_solved_ = solved;
    root_layer_->UpdateUserSolution(solved, true);
}

// Presses during a walk are counted: three of them leave three undos, which Mainloop takes one at
// a time.
void PushpushGameManager::RunUndo() {
    PuzzleAbstract::RunUndo();
    if (is_moved_) {
        ++pending_undos_;
        return;
    }
    DoUndo();
}

void PushpushGameManager::DoUndo() {
    PushpushStage::Step step;
    if (stage_.Undo(&step)) MovePlayer(step, true);
}

// Waiting undos go first, since the stage can forget its steps once the answer is shown.
void PushpushGameManager::RunPuzzleComplete() {
    if (is_moved_ || pending_undos_ > 0) {
        pending_answer_ = true;
        return;
    }
    DoAnswer();
}

void PushpushGameManager::Place(int id) {
    PushpushGameEntity* sprite = entity_sprite(id);
    if (!sprite) return;
    const PushpushStage::Coord coord = stage_.entity(id).coord;
    engine::Point at;
    GeneratePositionFromCoord(&at, coord);
    sprite->stopAllActions();
    sprite->set_tile_coord(coord);
    sprite->setPosition(at);
}

// Place reads the final cell from the stage, so an id listed twice does no harm. The solved report
// is left to CheckCompleted in the loop.
void PushpushGameManager::DoAnswer() {
    for (int id : stage_.ShowAnswer()) Place(id);
    // Undo has nothing to take back now.
    pending_undos_ = 0;
}

void PushpushGameManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (root_layer_)
        root_layer_->RetryEventAlert(this, engine::voidHandler(&PushpushGameManager::RetryLogic));
}

// ResetWithData leaves the loop stopped, so RunPuzzle has to come after it.
void PushpushGameManager::RetryLogic() {
    StopPuzzle();
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
    ResetWithData(user_puzzle_);
    RunPuzzle();
}
