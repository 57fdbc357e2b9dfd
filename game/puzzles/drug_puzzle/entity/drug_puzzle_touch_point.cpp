/*
 * Sets up one grid corner of the drug board and works out, from its coordinate and the board's
 * sizes, whether a stroke may start there.
 */
#include "puzzles/drug_puzzle/entity/drug_puzzle_touch_point.h"

DrugPuzzleTouchPoint::DrugPuzzleTouchPoint() = default;

DrugPuzzleTouchPoint::~DrugPuzzleTouchPoint() {
    touch_node_ = nullptr;
}

bool DrugPuzzleTouchPoint::initWithTouchNode(DrugPuzzleTouchNode* touch_node, const DrugPuzzleCoord& coord,
                                             const engine::Size& size, unsigned int x_size, unsigned int y_size) {
    if (!init()) return false;
    set_touch_node(touch_node);
    set_coord(coord);
    set_x_size(x_size);
    set_y_size(y_size);
    setContentSize(size);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Comes after the coordinate and both sizes are stored, since it reads all three.
    SetStartable();
    return true;
}

void DrugPuzzleTouchPoint::SetStartable() {
    const bool x_edge = coord_.x == 0 || coord_.x == static_cast<int>(x_size_);
    const bool y_edge = coord_.y == 0 || coord_.y == static_cast<int>(y_size_);
    // On a 4 by 3 board (4, 0) is refused, while (2, 0) is accepted.
    set_startable(!(x_edge && y_edge));
}
