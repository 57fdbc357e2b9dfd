/*
 * Builds a maze from the puzzle's data, moves the agent through it and reports to the frame
 * whether the agent stands on the exit. ResetByData clears the old maze, then makes the batch,
 * model and factory, and MakeBoard places the layers and the agent. The pad's requests enter
 * through MoveToDirection. RunPuzzleComplete instead finds a path and lets ReplayNextStep walk it,
 * one delayed call after another, while replaying_ keeps the player's moves out. model_ and agent_
 * can be null after a failed load, so the moves test for them.
 */
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/maze_puzzle/factory/maze_puzzle_factory.h"
#include "puzzles/maze_puzzle/layer/maze_pad_layer.h"
#include "puzzles/maze_puzzle/layer/maze_puzzle_layer.h"
#include "puzzles/maze_puzzle/model/maze_path_finder.h"
#include "puzzles/maze_puzzle/model/maze_puzzle_model.h"
#include "puzzles/maze_puzzle/node/maze_agent.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/maze_puzzle/manager/maze_puzzle_manager";
// The batch's first allocation; it grows past this when a maze needs it.
constexpr long long kMaxBatchCapacity = 1 << 16;

}  // namespace

MazePuzzleManager::MazePuzzleManager() = default;

MazePuzzleManager::~MazePuzzleManager() {
    // The board's sprites are let go before the atlas's frames are removed.
    Clear();
    if (atlas_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
}

void MazePuzzleManager::set_batch_node(engine::SpriteBatchNode* batch) {
    batch_node_ = batch;
}

void MazePuzzleManager::Init(PuzzleRootLayer* frame) {
    puzzle_root_ = frame;
}

void MazePuzzleManager::RunPuzzle() {}

void MazePuzzleManager::RunUndo() {
    PuzzleAbstract::RunUndo();
}

void MazePuzzleManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    RunByData(user_puzzle_);
    // A maze solved before (by the shown answer) must not pass the decision
    // once it is replaced.
    CheckGoal();
}

void MazePuzzleManager::RunByData(UserPuzzle* puzzle) {
    ResetByData(puzzle);
    RunPuzzle();
}

bool MazePuzzleManager::Clear() {
    bool pad_on = false;
    if (pad_layer_) {
        GamePad* pad = pad_layer_->pad();
        // The left button stands for the whole pad. Its state is read before the pad goes, so that
        // MakeBoard can give it to the next one.
        pad_on = pad && pad->button(game_pad::kLeft) && pad->button(game_pad::kLeft)->enable();
        // The frame must not switch a pad that is going.
        if (puzzle_root_ && puzzle_root_->game_pad() == pad) puzzle_root_->set_game_pad(nullptr);
        pad_layer_->removeFromParentAndCleanup(true);
    }
    if (layer_) {
        layer_->removeAllChildrenWithCleanup(true);
        // The board node itself goes too, so no empty board is left behind
        // on the game board.
        layer_->removeFromParentAndCleanup(true);
    }
    // A maze replaced in the middle of a replay would otherwise leave the new one refusing the
    // player's moves.
    replaying_ = false;
    answer_.clear();
    answer_step_ = 0;
    row_ = column_ = 0;
    dest_coord_ = engine::Point();
    batch_node_.reset();
    layer_.reset();
    pad_layer_.reset();
    model_.reset();
    agent_.reset();
    factory_.reset();
    return pad_on;
}

bool MazePuzzleManager::LoadData(UserPuzzle* puzzle) {
    engine::Dictionary* args = puzzle ? puzzle->GetArgs() : nullptr;
    if (!args) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    // Reals are truncated.
    puzzle_args::Number(args, "row", row_);
    // The answers of both reads are ignored here; ResetByData rejects a row_ or column_ below 1
    // afterwards.
    puzzle_args::Number(args, "column", column_);
    return true;
}

void MazePuzzleManager::ResetByData(UserPuzzle* puzzle) {
    PuzzleRootLayer* frame = puzzle_root_;
    const bool pad_on = Clear();
    puzzle_root_ = frame;
    user_puzzle_ = puzzle;
    if (!frame) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const bool loaded = LoadData(puzzle);

    // Loaded once and kept through later resets. After a failure the flag stays false, so the next
    // reset tries again.
    if (!atlas_loaded_) atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
    if (loaded && (row_ < 1 || column_ < 1)) {
        // No maze can be made: the board shows its background alone.
        PM_FAILED_CHECK(kSourcePath);
    } else if (loaded) {
        // Widened before multiplying: 50000 rows by 50000 columns is 2.5 billion, too much for an
        // int. The cap is applied before the cast to unsigned.
        const long long capacity = static_cast<long long>(row_) * column_ * kBatchSpritesPerCell;
        batch_node_ = engine::SpriteBatchNode::create(
            kTexture, static_cast<unsigned int>(std::min<long long>(capacity, kMaxBatchCapacity)));
        model_ = engine::makeRef<MazePuzzleModel>();
        if (!batch_node_ || !model_->initWithManager(this)) {
            // The maze's art is missing (the texture cache has said which):
            // the board stays empty.
            engine::log("maze: no board without %s", kAtlas);
            // Both are dropped together, so the layer and MakeBoard treat this as a board without
            // a maze.
            model_.reset();
            batch_node_.reset();
        }
    }
    if (model_) {
        factory_ = engine::makeRef<MazePuzzleFactory>();
        factory_->initWithManager(this);
    }
    // Runs after a failed load too, so the frame still gets a background and a pad.
    MakeBoard(pad_on);
}

// Needs puzzle_root_, which ResetByData has tested. The layer comes first because the pad is sized
// by its background and the agent by its scales.
void MazePuzzleManager::MakeBoard(bool pad_on) {
    engine::Node* board = puzzle_root_->game_board();
    layer_ = engine::makeRef<MazePuzzleLayer>();
    layer_->InitWithManager(this);
    if (board) board->addChild(layer_.get());

    const engine::Size bg = layer_->bg_layer()->getContentSize();
    const float board_height = board ? board->getContentSize().height : 0;
    pad_layer_ = engine::makeRef<MazePadLayer>();
    pad_layer_->InitWithManager(this, engine::Size(bg.width - 2 * kPadInset, bg.height - 2 * kPadInset));
    // The background hangs from the board's top: with a board 900 high and a background of 700,
    // its bottom edge is at 200, and the inset is added to that.
    pad_layer_->setPosition(engine::Point(kPadInset, board_height - bg.height + kPadInset));
    if (board) board->addChild(pad_layer_.get());
    puzzle_root_->set_game_pad(pad_layer_->pad());
    // A new maze on a running frame gets its pad in the state the old one
    // had; the first waits for the frame to switch it on.
    pad_layer_->pad()->SetEnable(pad_on);

    if (!model_ || !batch_node_) return;
    agent_ = engine::RefPtr<MazeAgent>::adopt(new MazeAgent);
    if (!agent_->initWithManager(this)) {
        PM_FAILED_CHECK(kSourcePath);
        agent_.reset();
        return;
    }
    const float sx = layer_->scale_x();
    const float sy = layer_->scale_y();
    const float s = std::min(sx, sy);
    // Its own shape whatever the grid's stretch.
    agent_->setScaleX(s / sx);
    agent_->setScaleY(s / sy);
    batch_node_->addChild(agent_.get());
    agent_->MoveToIndex(0);
}

void MazePuzzleManager::MoveToDirection(int direction) {
    // The replay moves the agent directly, so this test stops only the player.
    if (!model_ || !agent_ || replaying_) return;
    const int index = agent_->index();
    if (!model_->grid().IsAvailableDirection(index, direction)) return;
    const int next = model_->NextIndexByDirection(index, direction);
    // A request during a slide is dropped, not queued; a button still held asks again later. The
    // sound comes after these tests, so refused moves are silent.
    if (next < 0 || agent_->animating()) return;
    PMAudioEngine::SharedObject()->PlayPushObject();
    agent_->MoveToIndex(next);
    // Accepted moves report whether or not they reach the exit, so the frame also hears when the
    // agent is elsewhere.
    CheckGoal();
}

bool MazePuzzleManager::IsAgentOnGoal() const {
    return model_ && agent_ && agent_->index() == model_->grid().last_index();
}

void MazePuzzleManager::CheckGoal() {
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(IsAgentOnGoal(), true);
}

void MazePuzzleManager::RunPuzzleComplete() {
    if (!puzzle_root_) return;
    // The buttons stay off until ReplayNextStep finds no step left.
    puzzle_root_->MakeButtonsEnable(false);
    // Drops a replay step still waiting from an earlier call; two chains would both advance
    // answer_step_.
    if (layer_) layer_->stopAllActions();
    answer_.clear();
    answer_step_ = 0;
    if (model_ && agent_) {
        const int goal = model_->grid().last_index();
        dest_coord_ = IndexToCoord(goal);
        auto finder = engine::makeRef<MazePathFinder>(&model_->grid());
        // The path starts from the agent's present cell, not from the entrance, so the player's
        // progress is kept.
        answer_ = finder->FindPath(agent_->index(), goal);
    }
    replaying_ = true;
    // With an empty answer this call ends the replay at once, reports the result and switches the
    // buttons back on.
    ReplayNextStep();
}

void MazePuzzleManager::ReplayNextStep() {
    if (answer_step_ < answer_.size() && agent_ && layer_) {
        // The step is counted before the delay is started, so the delayed call finds the next one.
        const int next = answer_[answer_step_++];
        PMAudioEngine::SharedObject()->PlayPushObject();
        agent_->MoveToIndex(next);
        // The last move is followed by a delay too: three steps move at 0, 1 and 2 delays, and the
        // result is reported at 3.
        layer_->runAction(engine::Sequence::create(
            engine::DelayTime::create(kReplayStepSeconds),
            engine::CallFunc::create(this, engine::voidHandler(&MazePuzzleManager::ReplayNextStep))));
        return;
    }
    replaying_ = false;
    answer_.clear();
    answer_step_ = 0;
    if (!puzzle_root_) return;
    // Solved only where the walk really ended on the exit.
    puzzle_root_->UpdateUserSolution(IsAgentOnGoal(), true);
    puzzle_root_->MakeButtonsEnable(true);
}

engine::Point MazePuzzleManager::PointWithIndex(int index) const {
    if (!model_) {
        PM_FAILED_CHECK(kSourcePath);
        return engine::Point();
    }
    return model_->CellPosition(index);
}

int MazePuzzleManager::CoordToIndex(const engine::Point& coord) const {
    // row_ serves as the number of cells along x: with row_ 5, (3, 2) gives 5 * 2 + 3 = 13.
    // Fractions are cut off.
    return row_ * static_cast<int>(coord.y) + static_cast<int>(coord.x);
}

engine::Point MazePuzzleManager::IndexToCoord(int index) const {
    // row_ is 0 after Clear, and dividing by it would fail. With row_ 5, index 13 gives (3, 2),
    // the reverse of CoordToIndex.
    if (row_ <= 0) return engine::Point();
    return engine::Point(static_cast<float>(index % row_), static_cast<float>(index / row_));
}
