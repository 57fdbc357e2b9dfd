/*
 * Makes the sprite for one piece, picks its picture from its state and listens for touches while
 * it is on stage. A tap is not handled here: the slot number goes to the manager, which decides on
 * the move. The sprite's index and state are copies, so whoever moves or changes a piece must set
 * them again.
 */
#include "puzzles/updown_puzzle/view/updown_block.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/updown_puzzle/manager/updown_manager.h"
#include "puzzles/updown_puzzle/model/updown_model.h"
#include "utils/assert_util.h"
#include "utils/touch_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/updown_puzzle/view/updown_block";

}  // namespace

UpdownBlock* UpdownBlock::create(UpdownManager* manager, int state, int index) {
    auto* block = new UpdownBlock;
    block->manager_ = manager;
    block->state_ = state;
    block->index_ = index;
    block->is_empty_ = state == UpdownModel::kEmpty;
    // The state and manager must be set by now, because the picture's name is built from both. If
    // the frame fails, a plain init still leaves a usable sprite.
    if (!block->initWithSpriteFrameName(block->GetBlockImgName())) {
        PM_FAILED_CHECK(kSourcePath);
        block->init();
    }
    block->UpdateBlockTexture();
    block->autorelease();
    return block;
}

std::string UpdownBlock::GetBlockImgName() const {
    const char* key = manager_ ? manager_->system_key() : "";
    return engine::formatString("%s%s.png", key, state_ == UpdownModel::kLower ? "_lower" : "_upper");
}

void UpdownBlock::UpdateBlockTexture() {
    puzzle_ui::SetSpriteFrame(this, GetBlockImgName().c_str());
    setVisible(state_ != UpdownModel::kEmpty);
}

void UpdownBlock::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

// Mirrors onEnter, so the dispatcher does not keep a piece that has left the stage.
void UpdownBlock::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool UpdownBlock::onTouchBegan(engine::Touch* touch) {
    if (is_empty_) return false;
    // index_ must be the slot the piece lies in now: after a move from slot 2 to slot 0, a stale 2
    // would tap the wrong slot.
    if (manager_ && TouchUtil::isTouchForMe(this, touch)) manager_->ActionBlock(index_);
    return true;
}
