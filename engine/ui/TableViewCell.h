#pragma once

#include <climits>

#include "engine/scene/Node.h"

namespace engine {

// The base of list cells: a node that knows which row it shows. Lists
// recycle cells; reset() marks a cell as showing no row until it is filled
// again.
class TableViewCell : public Node {
public:
    // The index of a cell that shows no row (all bits set).
    static constexpr unsigned int kInvalidIndex = UINT_MAX;

    static TableViewCell* create();  // autoreleased

    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    virtual void reset() { idx_ = kInvalidIndex; }

private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace engine
