/*
 * Turns a touch on a block into a quarter turn of the tile model with the same id. The block's
 * rotation is not touched here; it follows from the notification the model posts. The start of a
 * touch raises the block above its siblings and the end lowers it again.
 */
#include "puzzles/rotate_block/controller/rotate_block_delegate.h"

#include "puzzles/rotate_block/controller/rotate_block_controller.h"
#include "puzzles/rotate_block/entity/rotate_block_block.h"
#include "puzzles/rotate_block/model/rotate_block_block_model.h"
#include "puzzles/rotate_block/model/rotate_block_model.h"
#include "utils/assert_util.h"

namespace {
const char* const kSourcePath = "puzzles/rotate_block/controller/rotate_block_delegate";
}

RotateBlockDelegate::RotateBlockDelegate() = default;

RotateBlockDelegate::~RotateBlockDelegate() = default;

bool RotateBlockDelegate::init(RotateBlockController* controller) {
    controller_ = controller;
    return true;
}

void RotateBlockDelegate::DidBlockTouchBegin(RotateBlockBlock* block, engine::Touch*) {
    RotateBlockModel* model = controller_ ? controller_->model() : nullptr;
    RotateBlockBlockModel* tile = block && model ? model->GetBlockModelById(block->id()) : nullptr;
    if (!tile) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (engine::Node* parent = block->getParent()) parent->reorderChild(block, kTouchedZOrder);
    tile->Rotate();
    // A tile was found, so controller_ is not null here. The check must follow Rotate, because it
    // reads the new angle from the model.
    controller_->CheckCompelete();
}

void RotateBlockDelegate::DidBlockTouchMoved(RotateBlockBlock*, engine::Touch*) {}

void RotateBlockDelegate::DidBlockTouchEnded(RotateBlockBlock* block, engine::Touch*) {
    if (!block) return;
    if (engine::Node* parent = block->getParent()) parent->reorderChild(block, kRestZOrder);
}
