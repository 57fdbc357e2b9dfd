/*
 * Receives touches for the drug board and passes them on in its own coordinates, which match the
 * grid because the board places this node at the grid's offset. It is registered with the touch
 * dispatcher from onEnter to onExit. It keeps no stroke state: the current corner is read from the
 * model through the board, and without a board the handlers do nothing.
 */
#include "puzzles/drug_puzzle/node/drug_puzzle_touch_node.h"

#include "engine/director/Director.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_node.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/node/drug_puzzle_touch_node";

}  // namespace

DrugPuzzleTouchNode::DrugPuzzleTouchNode() = default;

// The dispatcher retains a registered delegate, so by now it is off.
DrugPuzzleTouchNode::~DrugPuzzleTouchNode() {
    node_ = nullptr;
}

bool DrugPuzzleTouchNode::initWithNode(DrugPuzzleNode* node) {
    if (!init()) return false;
    if (!node) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    set_node(node);
    return true;
}

void DrugPuzzleTouchNode::onEnter() {
    engine::Node::onEnter();
    AddToTouchDelegate();
}

void DrugPuzzleTouchNode::onExit() {
    // The dispatcher's reference would keep this node alive if it were not taken off here.
    RemoveFromTouchDelegate();
    engine::Node::onExit();
}

void DrugPuzzleTouchNode::AddToTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void DrugPuzzleTouchNode::RemoveFromTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

bool DrugPuzzleTouchNode::onTouchBegan(engine::Touch* touch) {
    // Without a board the touch is refused before any conversion.
    return node_ && node_->OnTouchBegan(convertTouchToNodeSpace(touch));
}

void DrugPuzzleTouchNode::onTouchMoved(engine::Touch* touch) {
    if (node_) node_->OnTouchMoved(convertTouchToNodeSpace(touch));
}

void DrugPuzzleTouchNode::onTouchEnded(engine::Touch*) {
    if (node_) node_->OnTouchEnded();
}

DrugPuzzleTouchPoint* DrugPuzzleTouchNode::cur_touch_point() const {
    DrugPuzzleModel* model = node_ ? node_->model() : nullptr;
    // The model may hold no current corner, so its flag is tested before the coordinate is used.
    if (!model || !model->has_cur_touch_point()) return nullptr;
    return node_->GetTouchPointByCoord(model->cur_touch_point());
}

DrugPuzzleTouchPoint* DrugPuzzleTouchNode::GetTouchPointByTouch(engine::Touch* touch) const {
    return node_ ? node_->GetTouchPointByPoint(convertTouchToNodeSpace(touch)) : nullptr;
}
