/*
 * Shows one button of the grid and passes its presses to the manager. The lit state lives in the
 * manager's model under this button's index, and the sprite just picks its frame from there. A
 * press goes to the manager, which switches the affected buttons and has them redrawn.
 */
#include "puzzles/touch_block/entity/touch_block_block.h"

#include "engine/director/Director.h"
#include "puzzles/touch_block/manager/touch_block_manager.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/touch_block/entity/touch_block_block";

}  // namespace

TouchBlockBlock::TouchBlockBlock() = default;

TouchBlockBlock::~TouchBlockBlock() = default;

// On failure manager_ stays null, which makes the state methods do nothing and the button refuse
// touches.
bool TouchBlockBlock::Init(TouchBlockManager* manager, int index, bool lit) {
    init();
    if (!manager || index < 0) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    index_ = index;
    // The model must hold the state before MakeBlock, since the frame is chosen from the model and
    // not from lit.
    manager_->model().SetState(index_, lit);
    MakeBlock();
    return true;
}

void TouchBlockBlock::MakeBlock() {
    UpdateBlock();
}

void TouchBlockBlock::UpdateBlock() {
    RefreshBlock();
}

// Flips this button alone, without its neighbours and without checking for a solution.
void TouchBlockBlock::SwitchState() {
    if (!manager_) return;
    manager_->model().SwitchState(index_);
    RefreshBlock();
}

void TouchBlockBlock::ChangeState(bool lit) {
    if (!manager_) return;
    manager_->model().SetState(index_, lit);
    RefreshBlock();
}

bool TouchBlockBlock::GetState() const {
    return manager_ && manager_->model().state(index_);
}

void TouchBlockBlock::RefreshBlock() {
    if (!manager_) return;
    puzzle_ui::SetSpriteFrame(this, manager_->FrameName(GetState()).c_str());
}

void TouchBlockBlock::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TouchBlockBlock::RemoveToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void TouchBlockBlock::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void TouchBlockBlock::onExit() {
    RemoveToTouchDispatcher();
    engine::Sprite::onExit();
}

bool TouchBlockBlock::onTouchBegan(engine::Touch* touch) {
    // The manager clears this pointer when it is destroyed, so a button still on screen then lets
    // touches pass.
    if (!manager_ || !TouchUtil::isTouchForMe(this, touch)) return false;
    PMAudioEngine::SharedObject()->PlayPutObject();
    manager_->ActionTouchBlock(index_);
    return true;
}
