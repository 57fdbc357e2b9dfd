#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

class DrugPuzzleNode;
class DrugPuzzleTouchPoint;

// The drug board's only touch receiver, laid over the grid: it hands each
// stroke, in its own coordinates (those of the grid), to the board node.
class DrugPuzzleTouchNode : public engine::Node, public engine::TouchDelegate {
public:
    // Before the frame's pieces (0 and up), after its menus.
    static constexpr int kTouchPriority = -1;

    DrugPuzzleTouchNode();
    ~DrugPuzzleTouchNode() override;

    // Keeps the node (not retained); a null node is the failed check.
    bool initWithNode(DrugPuzzleNode* node);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    virtual DrugPuzzleNode* node() const { return node_; }
    virtual void set_node(DrugPuzzleNode* node) { node_ = node; }
    // The corner the stroke is at, or null.
    virtual DrugPuzzleTouchPoint* cur_touch_point() const;
    // The corner under the touch, or null.
    DrugPuzzleTouchPoint* GetTouchPointByTouch(engine::Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    void AddToTouchDelegate();
    void RemoveFromTouchDelegate();

private:
    DrugPuzzleNode* node_ = nullptr;  // its owner
};
