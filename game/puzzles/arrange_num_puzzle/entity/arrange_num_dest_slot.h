#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class ArrangeNumBlock;
class ArrangeNumNode;

// One destination cell of the arrange numbers grid: an invisible sprite
// whose rectangle is where a block is dropped; the grid's picture is the
// node's dest slot base.
class ArrangeNumDestSlot : public engine::Sprite {
public:
    ArrangeNumDestSlot();
    ~ArrangeNumDestSlot() override;

    // The frame "<key>_slot_01.png" (every cell's size); false (with the
    // failed check) when it is missing.
    bool init(ArrangeNumNode* node, const char* key, const engine::Point& coord);
    using engine::Sprite::init;

    // The rectangle (in the node's space) holds the point.
    bool IsIn(const engine::Point& point) const;
    // The block is dropped here (a block lying here moves as the rules say).
    void AddBlock(ArrangeNumBlock* block);

    ArrangeNumNode* node() const { return node_; }
    // Column and row.
    const engine::Point& coord() const { return coord_; }
    // "{i,j}".
    const std::string& cell_key() const { return cell_key_; }
    // The block on it (the model's), or null.
    ArrangeNumBlock* block() const;

private:
    ArrangeNumNode* node_ = nullptr;  // not retained
    engine::Point coord_;
    std::string cell_key_;
};
