/*
 * Connects the up-down puzzle's model with its view and block sprites. Init loads the model first,
 * because the view and the blocks are built from its numbers. Afterwards a tap, the shown answer
 * and a confirmed retry follow one pattern: change the model, then let SyncBlocks redraw the
 * blocks from it. The blocks hold no rules of their own here; the model decides which piece sits
 * in which slot.
 */
#include "puzzles/updown_puzzle/manager/updown_manager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "puzzles/updown_puzzle/view/updown_block.h"
#include "puzzles/updown_puzzle/view/updown_view.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/updown_puzzle/manager/updown_manager";

}  // namespace

UpdownManager::UpdownManager() = default;

UpdownManager::~UpdownManager() {
    // Cuts the link back to this manager, so a block that outlives it is not left with a stale
    // pointer.
    for (auto& block : blocks_) block->set_manager(nullptr);
}

void UpdownManager::Init(PuzzleRootLayer* root) {
    root_ = root;
    InitVariables();
    InitView();
    AttatchAndMakeView();
    InitBlocks();
    LoadBlocks();
}

void UpdownManager::InitVariables() {
    UserPuzzle* puzzle = root_ ? root_->GetUserPuzzle() : nullptr;
    if (!puzzle) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::String* key = GetSystemKey(puzzle);
    // Falls back to the record's own key, and then to empty text, as a string cannot be built from
    // null.
    system_key_ = key ? key->str() : (puzzle->system_key() ? puzzle->system_key() : "");
    const engine::Dictionary* args = puzzle->GetArgs();
    puzzle_args::Int(args, "block_num", block_num_);
    model_.Load(args);
    // The view is created for this many blocks, so a number in the arguments below the piece count
    // is raised: 3 with 5 pieces becomes 5.
    if (block_num_ < model_.piece_count()) block_num_ = model_.piece_count();
}

void UpdownManager::InitView() {
    view_ = UpdownView::create(this, block_num_);
}

void UpdownManager::AttatchAndMakeView() {
    engine::Node* board = root_ ? root_->game_board() : nullptr;
    if (!view_ || !board) return;
    board->addChild(view_.get(), 0);
    view_->LoadView();
}

// Blocks are stored by piece number, and BlockAt relies on that. Moves change a block's slot, not
// its place in this list.
void UpdownManager::InitBlocks() {
    blocks_.clear();
    for (int piece = 0; piece < model_.piece_count(); ++piece)
        blocks_.emplace_back(UpdownBlock::create(this, model_.piece_state(piece), piece));
}

void UpdownManager::LoadBlocks() {
    if (!view_) return;
    std::vector<UpdownBlock*> blocks;
    for (auto& block : blocks_) blocks.push_back(block.get());
    view_->AttachBlocks(blocks);
    SyncBlocks();
}

UpdownBlock* UpdownManager::BlockAt(int slot) const {
    const int piece = model_.slot_piece(slot);
    return piece >= 0 && piece < static_cast<int>(blocks_.size()) ? blocks_[static_cast<std::size_t>(piece)].get()
                                                                  : nullptr;
}

// Safe to repeat at will, since it derives everything from the model. Slots without a piece are
// skipped.
void UpdownManager::SyncBlocks() {
    for (int slot = 0; slot < model_.slot_count(); ++slot) {
        UpdownBlock* block = BlockAt(slot);
        if (!block) continue;
        block->set_index(slot);
        block->set_state(model_.StateAt(slot));
        block->UpdateBlockTexture();
        LocateBlock(block, slot);
    }
}

float UpdownManager::GetBlockX() const {
    engine::Sprite* background = view_ ? view_->Background() : nullptr;
    return background ? background->getContentSize().width / 2 : 0;
}

engine::Size UpdownManager::GetBlockSize() const {
    return blocks_.empty() ? engine::Size() : blocks_.front()->getContentSize();
}

// Slot 0 is the topmost. With 5 slots, height 40 and margin 10, slot 0 has 4 below it and lies at
// y 170, slot 4 at y 10. The first block's height stands for all, so the blocks need equal
// heights.
void UpdownManager::LocateBlock(UpdownBlock* block, int slot) {
    const float height = GetBlockSize().height;
    const int below = model_.slot_count() - slot - 1;
    block->setPosition(engine::Point(GetBlockX(), height * static_cast<float>(below) +
                                                      static_cast<float>(model_.block_y_margin())));
}

void UpdownManager::RunPuzzle() {}

void UpdownManager::ActionBlock(int slot) {
    const int state = model_.StateAt(slot);
    // Slots in another state ignore the tap entirely, without a completion check.
    if (state != UpdownModel::kUpper && state != UpdownModel::kLower) return;
    // A negative result means nothing moved, so there is no sound and no redraw, yet the solution
    // is still reported below.
    if (model_.Tap(slot) >= 0) {
        PMAudioEngine::SharedObject()->PlayPutObject();
        SyncBlocks();
    }
    CheckComplete();
}

void UpdownManager::CheckComplete() {
    const bool solved = model_.IsSolved();
    // Reports an unsolved board too, so the root hears the current state after each check.
    if (root_) root_->UpdateUserSolution(solved, solved);
}

void UpdownManager::RunPuzzleComplete() {
    if (view_) view_->AddAtlas();
    model_.ShowAnswer();
    SyncBlocks();
    CheckComplete();
}

void UpdownManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    // Changes nothing on the board yet: RetryLogic is handed over as the callback that does the
    // restart.
    if (root_) root_->RetryEventAlert(this, engine::voidHandler(&UpdownManager::RetryLogic));
}

void UpdownManager::RetryLogic() {
    model_.Restart();
    SyncBlocks();
    if (root_) root_->DownScoreAndUpdateStars();
}
