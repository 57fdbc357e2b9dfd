#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class StickGameLayer;

// Turns a touch into the edge it names: the box under the point and the
// nearest of its top, left, bottom and right edges. A calculator only,
// never shown. Points are in box space: (0, 0) at the lower-left corner of
// the lowest-left box.
class CatchStickLocation : public engine::Layer {
public:
    static constexpr float kAreaWidth = 482;
    static constexpr float kAreaHeight = 460;

    struct Edge {
        int index = -1;  // the box whose bit it is
        int kind = 0;    // kPM_XX or kPM_YY
    };

    void Init(StickGameLayer* layer, const engine::Size& size);
    float box_width() const { return area_.width / 5; }
    float box_height() const { return area_.height / 5; }

    // The coarse test of a touch: false when it lies beyond the fifth box
    // to the right or above.
    bool isStickObject(const engine::Point& point) const;
    // Column (x) and row from the bottom (y), whole parts toward zero.
    void matrix_index_box(const engine::Point& point, int& column, int& row) const;
    // The nearest edge kind: kPM_XX, kPM_YY, kPM_UNDER_XX or kPM_RIGHT_YY
    // (the earlier wins a tie).
    int type_stick_state(const engine::Point& point) const;
    static int mostlowestValueIndex(int top, int left, int bottom, int right);
    // The edge as a box's bit; false for a point outside the grid or an
    // edge no box holds (the right edge of the last column, the bottom of
    // the lowest row).
    bool actionInBox(const engine::Point& point, Edge& edge) const;

private:
    StickGameLayer* layer_ = nullptr;
    engine::Size area_{kAreaWidth, kAreaHeight};
};
