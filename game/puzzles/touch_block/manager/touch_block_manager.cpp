/*
 * Runs the cross-buttons puzzle between the frame, the model, the view and the button sprites.
 * Init parses the arguments first, because the button count and the starting states come from the
 * model, then makes the view, the buttons and their layout. A press changes the model, refreshes
 * the buttons concerned and reports the result to the frame. Show answer and retry change the
 * model as a whole and then refresh every button.
 */
#include "puzzles/touch_block/manager/touch_block_manager.h"

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/touch_block/entity/touch_block_block.h"
#include "puzzles/touch_block/view/touch_block_view.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/touch_block/manager/touch_block_manager";

}  // namespace

TouchBlockManager::TouchBlockManager() = default;

TouchBlockManager::~TouchBlockManager() {
    // The board may outlive this manager: nothing may call back.
    if (blocks_)
        for (std::size_t i = 0; i < blocks_->count(); ++i)
            if (auto* block = engine::as<TouchBlockBlock>(blocks_->objectAtIndex(i))) block->set_manager(nullptr);
    if (view_) {
        // The pointer is cleared before the view leaves its parent, so the view no longer refers
        // to this manager while it is being removed.
        view_->set_manager(nullptr);
        view_->removeFromParent();
    }
}

void TouchBlockManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
    InitVariables();
    InitView();
    InitBlocks();
    AttatchAndLocateBlocks();
}

void TouchBlockManager::InitVariables() {
    UserPuzzle* puzzle = root_layer_ ? root_layer_->GetUserPuzzle() : nullptr;
    if (!root_layer_ || !puzzle) PM_FAILED_CHECK(kSourcePath);
    if (engine::String* key = puzzle ? GetSystemKey(puzzle) : nullptr) set_system_key(key->getCString());
    // Runs even without arguments, so that the model settles its own values before block_count is
    // read below.
    model_.Parse(puzzle ? puzzle->GetArgs() : nullptr, kSourcePath);
    // Room for twice the buttons, as the grid was always made.
    blocks_ = engine::Array::createWithCapacity(2 * static_cast<std::size_t>(model_.block_count()));
}

void TouchBlockManager::InitView() {
    view_ = engine::RefPtr<TouchBlockView>::adopt(new TouchBlockView);
    view_->Init(this);
}

// Needs the array from InitVariables and the view from InitView. Each button's index is its place
// in the array, which Block relies on.
void TouchBlockManager::InitBlocks() {
    for (int i = 0; i < model_.block_count(); ++i) {
        auto block = engine::RefPtr<TouchBlockBlock>::adopt(new TouchBlockBlock);
        block->Init(this, i, model_.initial_states()[static_cast<std::size_t>(i)]);
        blocks_->addObject(block.get());
    }
    view_->InitBlocks(blocks_.get());
}

void TouchBlockManager::AttatchAndLocateBlocks() {
    view_->AttachBlocksOnBackground();
    view_->LocateBlocks();
}

void TouchBlockManager::RunPuzzle() {}

void TouchBlockManager::ActionTouchBlock(int index) {
    // The whole cross is switched before the check, so a half-switched grid is never judged.
    for (int button : model_.CrossOf(index)) BlockSwitchState(button, true);
    CheckComplete();
}

// With refresh false the model changes but the sprite keeps its old frame until a later refresh.
void TouchBlockManager::BlockSwitchState(int index, bool refresh) {
    if (index < 0 || index >= model_.block_count()) return;
    model_.SwitchState(index);
    if (refresh)
        if (TouchBlockBlock* block = Block(index)) block->RefreshBlock();
}

// Unsolved results are reported too, so the frame hears about each press and not just the winning
// one.
void TouchBlockManager::CheckComplete() {
    const bool solved = model_.IsSolved();
    if (root_layer_) root_layer_->UpdateUserSolution(solved, solved);
}

void TouchBlockManager::RunPuzzleComplete() {
    model_.ShowAnswer();
    RefreshAll();
    CheckComplete();
}

void TouchBlockManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&TouchBlockManager::RetryLogic));
}

// The model goes back first, since RefreshAll draws whatever it holds.
void TouchBlockManager::RetryLogic() {
    model_.Reset();
    RefreshAll();
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
}

// For an asset name of "demo" this gives "demo_btn.png" when lit and "demo_btn_unsel.png" when
// unlit.
std::string TouchBlockManager::FrameName(bool lit) const {
    return model_.asset_name() + (lit ? "_btn.png" : "_btn_unsel.png");
}

TouchBlockBlock* TouchBlockManager::Block(int index) const {
    // A negative index must stop here: cast to std::size_t it would become a huge position.
    if (!blocks_ || index < 0) return nullptr;
    return engine::as<TouchBlockBlock>(blocks_->objectAtIndex(static_cast<std::size_t>(index)));
}

void TouchBlockManager::RefreshAll() {
    for (int i = 0; i < model_.block_count(); ++i)
        if (TouchBlockBlock* block = Block(i)) block->RefreshBlock();
}
