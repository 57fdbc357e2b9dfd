/*
 * Gives a grid cell its rectangle for hit tests and passes drops on to the manager. The cell keeps
 * just its coordinate and key; which block lies on it is looked up in the model.
 */
#include "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot.h"

#include "puzzles/arrange_num_puzzle/entity/arrange_num_block.h"
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot";

}  // namespace

ArrangeNumDestSlot::ArrangeNumDestSlot() = default;

ArrangeNumDestSlot::~ArrangeNumDestSlot() = default;

bool ArrangeNumDestSlot::init(ArrangeNumNode* node, const char* key, const engine::Point& coord) {
    if (!initWithSpriteFrameName(std::string(key ? key : "") + "_slot_01.png")) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    node_ = node;
    coord_ = coord;
    // The key ties the sprite to the model's cell: column 2, row 0 gives "{2,0}".
    cell_key_ = ArrangeNumModel::KeyOf(static_cast<int>(coord.x), static_cast<int>(coord.y));
    return true;
}

bool ArrangeNumDestSlot::IsIn(const engine::Point& point) const {
    return boundingBox().containsPoint(point);
}

// Without a manager the drop is ignored.
void ArrangeNumDestSlot::AddBlock(ArrangeNumBlock* block) {
    if (node_ && node_->manager()) node_->manager()->PutBlock(block, this);
}

ArrangeNumBlock* ArrangeNumDestSlot::block() const {
    ArrangeNumManager* manager = node_ ? node_->manager() : nullptr;
    if (!manager || !manager->model()) return nullptr;
    // Translates in three steps: the key to a cell index, the index to a block number, the number
    // to the node's sprite.
    return node_->BlockOf(manager->model()->BlockOnCell(manager->model()->CellIndex(cell_key_)));
}
