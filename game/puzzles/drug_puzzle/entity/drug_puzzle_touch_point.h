#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

class DrugPuzzleTouchNode;

// One grid corner of the drug board, where strokes start and turn: an
// invisible node of one cell's size centred on the corner. The touch node
// takes the touches; this delegate is never registered.
class DrugPuzzleTouchPoint : public engine::Node, public engine::TouchDelegate {
public:
    DrugPuzzleTouchPoint();
    ~DrugPuzzleTouchPoint() override;

    bool initWithTouchNode(DrugPuzzleTouchNode* touch_node, const DrugPuzzleCoord& coord, const engine::Size& size,
                           unsigned int x_size, unsigned int y_size);
    // Every corner but the board's four.
    void SetStartable();

    virtual DrugPuzzleTouchNode* touch_node() const { return touch_node_; }
    virtual void set_touch_node(DrugPuzzleTouchNode* node) { touch_node_ = node; }
    virtual const DrugPuzzleCoord& coord() const { return coord_; }
    virtual void set_coord(const DrugPuzzleCoord& coord) { coord_ = coord; }
    virtual unsigned int x_size() const { return x_size_; }
    virtual void set_x_size(unsigned int size) { x_size_ = size; }
    virtual unsigned int y_size() const { return y_size_; }
    virtual void set_y_size(unsigned int size) { y_size_ = size; }
    virtual bool startable() const { return startable_; }
    virtual void set_startable(bool startable) { startable_ = startable; }

    bool onTouchBegan(engine::Touch*) override { return false; }

private:
    DrugPuzzleTouchNode* touch_node_ = nullptr;  // its parent
    DrugPuzzleCoord coord_;
    unsigned int x_size_ = 0;
    unsigned int y_size_ = 0;
    bool startable_ = false;
};
