/*
 * Converts a touch point into one edge of a grid of boxes. actionInBox drives the work:
 * matrix_index_box finds the box, type_stick_state finds its nearest side, and the side is then
 * expressed as the top or left edge of some box, so that an edge shared by two boxes has a single
 * name.
 */
#include "puzzles/stick/layer/catch_stick_location.h"

#include <cmath>

#include "puzzles/stick/manager/sticks_manager.h"

void CatchStickLocation::Init(StickGameLayer* layer, const engine::Size& size) {
    layer_ = layer;
    area_ = size;
}

bool CatchStickLocation::isStickObject(const engine::Point& point) const {
    const float bw = box_width();
    const float bh = box_height();
    if (bw <= 0 || bh <= 0) return false;
    return std::trunc(point.x / bw) <= 4 && std::trunc(point.y / bh) <= 4;
}

void CatchStickLocation::matrix_index_box(const engine::Point& point, int& column, int& row) const {
    const float bw = box_width();
    const float bh = box_height();
    column = bw > 0 ? static_cast<int>(std::trunc(point.x / bw)) : -1;
    row = bh > 0 ? static_cast<int>(std::trunc(point.y / bh)) : -1;
}

int CatchStickLocation::mostlowestValueIndex(int top, int left, int bottom, int right) {
    int kind = kPM_XX;
    int lowest = top;
    if (left < lowest) {
        kind = kPM_YY;
        lowest = left;
    }
    if (bottom < lowest) {
        kind = kPM_UNDER_XX;
        lowest = bottom;
    }
    if (right < lowest) kind = kPM_RIGHT_YY;
    return kind;
}

int CatchStickLocation::type_stick_state(const engine::Point& point) const {
    const float fx = point.x / box_width();
    const float fy = point.y / box_height();
    const int x = static_cast<int>((fx - std::trunc(fx)) * 100);
    const int y = static_cast<int>((fy - std::trunc(fy)) * 100);
    return mostlowestValueIndex(100 - y, x, y, 100 - x);
}

bool CatchStickLocation::actionInBox(const engine::Point& point, Edge& edge) const {
    // Below or left of the grid the whole parts would still be 0: the
    // point itself must be inside.
    if (point.x < 0 || point.y < 0 || box_width() <= 0 || box_height() <= 0) return false;
    int column = -1;
    int row = -1;
    matrix_index_box(point, column, row);
    if (column < 0 || column >= SticksManager::kSide || row < 0 || row >= SticksManager::kSide) return false;
    // Rows are counted from the bottom but box indexes from the top row, so the row is turned
    // over.
    const int index = (SticksManager::kSide - 1 - row) * SticksManager::kSide + column;
    switch (type_stick_state(point)) {
        case kPM_XX:
            edge = {index, kPM_XX};
            break;
        case kPM_YY:
            edge = {index, kPM_YY};
            break;
        case kPM_UNDER_XX:
            // The bottom edge is the top edge of the box one row down; below the lowest row, the
            // IsBox test at the end decides.
            edge = {index + SticksManager::kSide, kPM_XX};
            break;
        default:
            // Without this, index + 1 would name the first box of the next row.
            if (column == SticksManager::kSide - 1) return false;
            edge = {index + 1, kPM_YY};
            break;
    }
    return SticksManager::IsBox(edge.index);
}
