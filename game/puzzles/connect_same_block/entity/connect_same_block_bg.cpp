/*
 * Receives the board's touches and passes their positions to the manager, which finds the cell and
 * applies the rules. It is registered with the dispatcher exactly while it is on stage, through
 * onEnter and onExit. Lifting the finger is not handled: an unfinished path stays visible until
 * the next touch begins and rolls it back.
 */
#include "puzzles/connect_same_block/entity/connect_same_block_bg.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"
#include "puzzles/connect_same_block/view/connect_same_block_view.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/connect_same_block/entity/connect_same_block_bg";
constexpr int kBgIndex = 1;

}  // namespace

ConnectSameBlockBg::ConnectSameBlockBg() = default;

ConnectSameBlockBg::~ConnectSameBlockBg() = default;

bool ConnectSameBlockBg::Init(ConnectSameBlockManager* manager, ConnectSameBlockView* view) {
    if (!manager || !view) PM_FAILED_CHECK(kSourcePath);
    manager_ = manager;
    view_ = view;
    // The check above only reports, so a null manager still gets this far and gives an empty asset
    // name.
    const std::string frame = ConnectSameBlockView::GetSpriteFrameName(manager ? manager->asset_name() : "", kBgIndex);
    return initWithSpriteFrameName(frame);
}

void ConnectSameBlockBg::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ConnectSameBlockBg::RemoveFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void ConnectSameBlockBg::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void ConnectSameBlockBg::onExit() {
    RemoveFromTouchDispatcher();
    engine::Sprite::onExit();
}

bool ConnectSameBlockBg::onTouchBegan(engine::Touch* touch) {
    // True claims the touch, and its moves follow only then; a solved board answers false.
    return manager_ && view_ && manager_->OnTouchBegan(touch->getLocation());
}

void ConnectSameBlockBg::onTouchMoved(engine::Touch* touch) {
    if (manager_) manager_->OnTouchMoved(touch->getLocation());
}
