/*
 * Passes touches on the drawing area to the board node, converted to this node's own space, which
 * is also the space the points and wires are placed in. It listens only between onEnter and
 * onExit. The back pointer may be cleared at any time by the board; touches are then refused or
 * ignored.
 */
#include "puzzles/circuit_puzzle/node/circuit_puzzle_touch_node.h"

#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_node.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/circuit_puzzle/node/circuit_puzzle_touch_node";
const char* const kTexture = "p_circuit.png";

}  // namespace

CircuitPuzzleTouchNode::CircuitPuzzleTouchNode() = default;

// The dispatcher retains a registered delegate, so by now it is off.
CircuitPuzzleTouchNode::~CircuitPuzzleTouchNode() {
    parent_node_ = nullptr;
}

bool CircuitPuzzleTouchNode::init(CircuitPuzzleNode* node, unsigned int capacity) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kTexture);
    if (!texture) PM_FAILED_CHECK(kSourcePath);
    if (!initWithTexture(texture, capacity)) return false;
    set_parent(node);
    return true;
}

void CircuitPuzzleTouchNode::onEnter() {
    engine::SpriteBatchNode::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Pairs with onEnter. The dispatcher's reference would otherwise keep this node alive and
// receiving touches after it left the scene.
void CircuitPuzzleTouchNode::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::SpriteBatchNode::onExit();
}

bool CircuitPuzzleTouchNode::onTouchBegan(engine::Touch* touch) {
    // Without a parent this is false, so the stroke is not claimed.
    return parent_node_ && parent_node_->OnTouchBegan(convertTouchToNodeSpace(touch));
}

void CircuitPuzzleTouchNode::onTouchMoved(engine::Touch* touch) {
    if (parent_node_) parent_node_->OnTouchMoved(convertTouchToNodeSpace(touch));
}

void CircuitPuzzleTouchNode::onTouchEnded(engine::Touch*) {
    if (parent_node_) parent_node_->OnTouchEnded();
}
