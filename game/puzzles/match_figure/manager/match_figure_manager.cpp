/*
 * Builds a match figure puzzle and links its model, pieces and view. Init runs its steps in a
 * fixed order: the puzzle and key are fetched, the model is loaded, the atlas frames are added,
 * the pieces are made from them and the view takes them in. Later the pieces call back to change
 * the model and to run CompleteCheck, which reports a finished figure to the root layer.
 */
#include "puzzles/match_figure/manager/match_figure_manager.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/match_figure/entity/block_entity.h"
#include "puzzles/match_figure/view/match_figure_view.h"
#include "utils/assert_util.h"
#include "utils/textures/pm_alpha_map_cache.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {
const char* const kSourcePath = "puzzles/match_figure/manager/match_figure_manager";
}

MatchFigureManager::MatchFigureManager() = default;

MatchFigureManager::~MatchFigureManager() {
    // The view may stay on the board a moment longer than the manager.
    if (view_) {
        PMAlphaMapCache::CancelSharedRequestsByTarget(view_.get());
        view_->set_manager(nullptr);
    }
    // Others may still hold the pieces, and their touch handlers stop at a null manager.
    for (const auto& piece : pieces_) piece->set_manager(nullptr);
    pieces_.clear();
    // The flag is the result of the load, so frames are removed only if this manager added them.
    if (atlas_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(system_key_ + ".plist");
}

void MatchFigureManager::Init(PuzzleRootLayer* root) {
    if (!root) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    root_ = root;
    InitVariables();
    MakeInitDatas();
    MakeFrames();
    MakeBlockObjs();
    MakeView();
}

void MatchFigureManager::InitVariables() {
    // A repeated Init drops the earlier pieces and view before it reads the new puzzle.
    pieces_.clear();
    background_.reset();
    frame_.reset();
    view_.reset();
    game_board_ = root_->game_board();
    user_puzzle_ = root_->GetUserPuzzle();
    engine::String* key = user_puzzle_ ? GetSystemKey(user_puzzle_) : nullptr;
    system_key_ = key ? key->str() : std::string();
}

void MatchFigureManager::MakeInitDatas() {
    model_.Load(user_puzzle_ ? user_puzzle_->GetArgs() : nullptr);
    auto* blocks = engine::Array::create();
    auto* goals = engine::Array::create();
    for (int i = 0; i < model_.block_num(); ++i) {
        // The arrays take the model's own records, the same ones the pieces show.
        blocks->addObject(model_.statement(i));
        goals->addObject(model_.goal(i));
    }
    puzzle_data_ = engine::Dictionary::create();
    puzzle_data_->setObject(engine::Integer::create(model_.block_num()), "block_num");
    puzzle_data_->setObject(engine::Integer::create(model_.rotate_angle()), "rotate_angle");
    puzzle_data_->setObject(blocks, "block_init_arr");
    puzzle_data_->setObject(goals, "block_complete_arr");
}

void MatchFigureManager::MakeFrames() {
    if (system_key_.empty()) return;
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(system_key_ + ".plist");
}

void MatchFigureManager::MakeBlockObjs() {
    for (int i = 0; i < model_.block_num(); ++i) {
        engine::RefPtr<BlockEntity> piece(BlockEntity::create(model_.statement(i)));
        // The result is not tested: a piece without a frame is kept too, so pieces_[i] stays the
        // piece of record i.
        piece->Init(this, system_key_.c_str(), i);
        pieces_.push_back(piece);
    }
}

void MatchFigureManager::MakeView() {
    if (!game_board_) return;
    auto view = engine::RefPtr<MatchFigureView>::adopt(new MatchFigureView);
    // The background shares the batch with the pieces.
    view->Init(this, system_key_, static_cast<unsigned>(model_.block_num()) + 1);
    view_ = view;
    view_->RequestAlphaMaps();

    background_ = puzzle_ui::MakeFrameSprite(engine::formatString("%s_bg.png", system_key_.c_str()).c_str());
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    // Added before the pieces, so that they are drawn above it at an equal z-order.
    view_->addChild(background_.get());
    const engine::Size bg = background_->getContentSize();

    frame_ = puzzle_ui::MakeFrameSprite(engine::formatString("%s_frame.png", system_key_.c_str()).c_str());
    frame_->setAnchorPoint(engine::Point(0.5f, 1));
    // The anchor is the middle of the top edge: on a background 600 high, a frame_y of 40 puts
    // that edge at 560.
    frame_->setPosition(engine::Point(bg.width / 2, bg.height - model_.frame_y()));
    background_->addChild(frame_.get());

    view_->setContentSize(game_board_->getContentSize());
    game_board_->addChild(view_.get());

    for (const auto& piece : pieces_) {
        piece->SyncWithStatement();
        view_->addChild(piece.get());
    }
}

void MatchFigureManager::RunPuzzle() {}

int MatchFigureManager::GetMaxZ() const {
    int z = 0;
    bool any = false;
    for (const auto& piece : pieces_) {
        // The first piece sets the value, so orders of -3 and -1 give -1 and not 0.
        z = any ? std::max(z, piece->getZOrder()) : piece->getZOrder();
        any = true;
    }
    return z;
}

void MatchFigureManager::UpdateBlocksZOrder() {
    // BlockEntity::OrderToTop calls this and then gives the touched piece its earlier priority, so
    // at most one stands out.
    for (const auto& piece : pieces_) piece->UpdateTouchProirity(BlockEntity::kTouchPriority);
}

void MatchFigureManager::CompleteCheck() {
    if (model_.CompleteCheck() && root_) root_->UpdateUserSolution(true, true);
}

void MatchFigureManager::RunPuzzleComplete() {
    // The model takes the answer first, the sprites copy it, and the report goes the same way as
    // for a played solution.
    model_.ShowAnswer();
    for (const auto& piece : pieces_) piece->SyncWithStatement();
    CompleteCheck();
}
