#pragma once

#include "engine/base/Geometry.h"

// One undo record of the sliding blocks: which piece a drag moved (its
// position in the piece list) and where it lay, in squares, when the drag
// began and when it ended.
class DoObject {
public:
    DoObject() = default;
    DoObject(int cell, const engine::Point& origin_pos, const engine::Point& moved_pos)
        : cell_(cell), origin_pos_(origin_pos), moved_pos_(moved_pos) {}

    int cell() const { return cell_; }
    void set_cell(int cell) { cell_ = cell; }
    const engine::Point& origin_pos() const { return origin_pos_; }
    void set_origin_pos(const engine::Point& pos) { origin_pos_ = pos; }
    const engine::Point& moved_pos() const { return moved_pos_; }
    void set_moved_pos(const engine::Point& pos) { moved_pos_ = pos; }

private:
    int cell_ = -1;
    engine::Point origin_pos_;
    engine::Point moved_pos_;
};
