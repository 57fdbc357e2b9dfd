/*
 * Lets the player drag a numbered sprite and turns its release into a move. A touch raises the
 * block, moves shift it within limits fixed at init, and the end of the touch runs Arrange, which
 * hands the block to the cell under its centre or sends it home. The block stores no cell of its
 * own: dest_slot asks the manager's model each time.
 */
#include "puzzles/arrange_num_puzzle/entity/arrange_num_block.h"

#include <algorithm>
#include <string>

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot.h"
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

namespace {

const char* const kSourcePath = "puzzles/arrange_num_puzzle/entity/arrange_num_block";

}  // namespace

ArrangeNumBlock::ArrangeNumBlock() = default;

ArrangeNumBlock::~ArrangeNumBlock() = default;

bool ArrangeNumBlock::init(ArrangeNumNode* node, const char* key, unsigned int number) {
    // The number is padded to two digits: key "num" and number 7 give "num_07.png".
    const std::string frame = std::string(key ? key : "") + engine::formatString("_%02u.png", number);
    if (!initWithSpriteFrameName(frame)) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    node_ = node;
    number_ = number;
    // Half the block's size is kept free at each edge: a block 80 wide in a node 640 wide may have
    // its centre at x from 40 to 600. The limits are taken once, so the node needs its final size
    // before this call.
    const engine::Size& size = getContentSize();
    const engine::Size room = node ? node->getContentSize() : engine::Size();
    min_x_ = size.width / 2;
    max_x_ = room.width - size.width / 2;
    min_y_ = size.height / 2;
    max_y_ = room.height - size.height / 2;
    return true;
}

void ArrangeNumBlock::Arrange() {
    ArrangeNumManager* manager = node_ ? node_->manager() : nullptr;
    if (!manager) return;
    if (ArrangeNumDestSlot* cell = node_->GetDestSlot(getPosition())) {
        PMAudioEngine::SharedObject()->PlayPutObject();
        cell->AddBlock(this);
    } else {
        node_->ReturnToSlot(this);
    }
    // Comes after either move, since the test reads the model; going home counts too, as it can
    // undo a finished arrangement.
    manager->CheckComplete();
}

void ArrangeNumBlock::AddToTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ArrangeNumBlock::RemoveFromTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

// Goes from the number to the model's cell index, and from that to the node's sprite.
ArrangeNumDestSlot* ArrangeNumBlock::dest_slot() const {
    ArrangeNumManager* manager = node_ ? node_->manager() : nullptr;
    if (!manager || !manager->model()) return nullptr;
    return node_->DestSlotOf(manager->model()->CellOfBlock(static_cast<int>(number_)));
}

void ArrangeNumBlock::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDelegate();
}

void ArrangeNumBlock::onExit() {
    RemoveFromTouchDelegate();
    engine::Sprite::onExit();
}

bool ArrangeNumBlock::onTouchBegan(engine::Touch* touch) {
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    if (node_) node_->RaiseBlock(this, true);
    return true;
}

void ArrangeNumBlock::onTouchMoved(engine::Touch* touch) {
    engine::Node* parent = getParent();
    // Both points are converted to the parent's space, so a scaled or shifted parent does not
    // distort the drag. Adding the difference keeps the grip point under the finger instead of
    // centring the block on it.
    if (!parent) return;
    const engine::Point delta =
        parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
    engine::Point position = getPosition() + delta;
    // With a limit of 600, a block at 590 dragged by 30 stops at 600.
    position.x = std::min(max_x_, std::max(min_x_, position.x));
    position.y = std::min(max_y_, std::max(min_y_, position.y));
    setPosition(position);
}

void ArrangeNumBlock::onTouchEnded(engine::Touch*) {
    Arrange();
    if (node_) node_->RaiseBlock(this, false);
}

// A cancelled touch counts as a drop, so the block is not left raised between cells.
void ArrangeNumBlock::onTouchCancelled(engine::Touch* touch) {
    onTouchEnded(touch);
}
