/*
 * Shows one lamp and turns touches on it into taps. The lamp's state lives in the manager's model,
 * and its image is changed through the manager's view by index, so the block itself keeps only its
 * number and the preview flag. Blinking and turning on share one path: refresh the look, stop the
 * running fade, start the new one.
 */
#include "puzzles/seq_dup_memory/entity/seq_dup_memory_block.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"
#include "puzzles/seq_dup_memory/model/seq_dup_memory_model.h"
#include "puzzles/seq_dup_memory/view/seq_dup_memory_view.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

SeqDupMemoryBlock::SeqDupMemoryBlock() = default;

SeqDupMemoryBlock::~SeqDupMemoryBlock() = default;

bool SeqDupMemoryBlock::Init(SeqDupMemoryManager* manager, int index) {
    init();
    manager_ = manager;
    index_ = index;
    if (manager_) manager_->model().set_block_state(index_, SeqDupMemoryModel::kIdle);
    return true;
}

// The cleared state lasts only long enough to choose the unlit frame. Setting idle afterwards does
// not refresh the sprite, so the lamp stays unlit until the next UpdateBlockSprite, which then
// picks the lit frame.
void SeqDupMemoryBlock::ClearBlock() {
    if (!manager_) return;
    manager_->model().set_block_state(index_, SeqDupMemoryModel::kCleared);
    UpdateBlockSprite();
    manager_->model().set_block_state(index_, SeqDupMemoryModel::kIdle);
}

void SeqDupMemoryBlock::UpdateBlockSprite() {
    if (!manager_) return;
    const int state = manager_->model().block_state(index_);
    // Every state other than cleared gets the selected frame, so a blink from idle starts with the
    // lit look.
    const kPM_SPRITE_FRAME_NAME_INDEX frame =
        state == SeqDupMemoryModel::kCleared ? kPM_SPRITE_FRAME_DEFAULT : kPM_SPRITE_FRAME_SELECTED;
    if (SeqDupMemoryView* view = manager_->GetView())
        view->ChangeBlockImage(index_, manager_->GetSpriteFrameName(frame).c_str());
}

void SeqDupMemoryBlock::BlinkBlockSpriet() {
    ChangeBlockImage(true);
}

void SeqDupMemoryBlock::TurnOnBlockSprite() {
    ChangeBlockImage(false);
}

void SeqDupMemoryBlock::ChangeBlockImage(bool fade_out) {
    UpdateBlockSprite();
    // A new look replaces a fade still running.
    stopAllActions();
    if (fade_out)
        runAction(engine::FadeOut::create(kBlinkFadeSeconds));
    else
        runAction(engine::FadeIn::create(kTurnOnFadeSeconds));
}

void SeqDupMemoryBlock::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void SeqDupMemoryBlock::RemoveFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

bool SeqDupMemoryBlock::onTouchBegan(engine::Touch* touch) {
    if (!manager_) return false;
    // Must stay ahead of the hit test: while taps are closed, touches outside the lamp have to be
    // claimed too.
    if (is_previewing_ || !manager_->touch_enable()) return true;
    // With taps open, a miss is declined so that another lamp can take the touch.
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    PMAudioEngine::SharedObject()->PlayButtonClick3();
    manager_->TapBlock(index_);
    return true;
}

void SeqDupMemoryBlock::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void SeqDupMemoryBlock::onExit() {
    RemoveFromTouchDispatcher();
    engine::Sprite::onExit();
}
