#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class CircuitPuzzleNode;

// The drawing area of the circuit board: a batch node on "p_circuit.png"
// holding the points and wires, and the board's touch receiver, handing
// each stroke in its own coordinates to the board node.
class CircuitPuzzleTouchNode : public engine::SpriteBatchNode, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr unsigned int kCapacity = 100;

    CircuitPuzzleTouchNode();
    ~CircuitPuzzleTouchNode() override;

    // The batch on the texture (a missing one is the failed check: the area
    // then shows nothing but still takes touches), then the parent.
    bool init(CircuitPuzzleNode* node, unsigned int capacity);
    using engine::Node::init;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    virtual CircuitPuzzleNode* parent() const { return parent_node_; }
    virtual void set_parent(CircuitPuzzleNode* node) { parent_node_ = node; }

    void onEnter() override;
    void onExit() override;

private:
    CircuitPuzzleNode* parent_node_ = nullptr;  // its owner
};
