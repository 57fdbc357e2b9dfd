/*
 * Shows one block of the figure puzzle as a set of element sprites, one for each entry of the
 * block's mask. The model, reached through the manager and the block's type, owns the mask, size,
 * position and attached state; this node looks them up on each call and copies them to the screen.
 * Setup makes the elements, adds them as children, then places them. User actions change the model
 * or go to the manager first, and the view follows.
 */
#include "puzzles/figure_frame/entity/figure_frame_block.h"

#include "engine/base/Values.h"
#include "puzzles/figure_frame/entity/figure_frame_element.h"
#include "puzzles/figure_frame/manager/figure_frame_manager.h"
#include "puzzles/figure_frame/model/figure_frame_model.h"
#include "utils/pm_audio_engine.h"

FigureFrameBlock::FigureFrameBlock() = default;

FigureFrameBlock::~FigureFrameBlock() = default;

void FigureFrameBlock::InitWithInfo(const char* name, FigureFrameManager* manager, int type) {
    manager_ = manager;
    type_ = type;
    name_ = name ? name : "";
    const FigureFrameModel::Block* block = manager ? manager->model().block(type) : nullptr;
    // With no such block, or an empty mask, the node stays without elements.
    if (!block || block->mask.empty()) return;
    MakeElements();
    LoadElements();
    LocateElements();
}

void FigureFrameBlock::MakeElements() {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    elements_.clear();
    if (!block) return;
    // The type is padded to two digits: name "block" and type 3 give "block_03.png".
    const std::string frame = engine::formatString("%s_%02d.png", name_.c_str(), type_);
    // Hidden entries get an element too, because a rotation may bring them into view without
    // making new sprites.
    for (int i = 0; i < static_cast<int>(block->mask.size()); ++i) {
        auto* element = new FigureFrameElement;
        element->InitWithBlock(this, frame, i);
        // Gives up the reference from new; LoadElements then adds the element as a child, which
        // keeps it.
        element->autorelease();
        elements_.push_back(element);
    }
}

void FigureFrameBlock::LoadElements() {
    // Old children go first, so loading again does not leave earlier elements on screen.
    removeAllChildrenWithCleanup(true);
    for (FigureFrameElement* element : elements_) {
        element->setAnchorPoint(engine::Point(0, 0));
        addChild(element);
        // All elements are made from the same frame name, so it does not matter that the last
        // one's size is kept.
        element_size_ = element->getContentSize();
    }
}

void FigureFrameBlock::LocateElements() {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    // A width below 1 would make the division and remainder below fail.
    if (!block || block->width < 1) return;
    const float w = element_size_.width, h = element_size_.height;
    for (FigureFrameElement* element : elements_) {
        const int i = element->index();
        // The mask runs row by row: at width 3, index 5 is column 2, row 1. With elements of 40 by
        // 40 that is placed at (80, 0), one row below y = 40.
        const int column = i % block->width, row = i / block->width;
        // Cell (c, r) is centred at (x + w * c, y + h * (1 - r)) for the
        // block centred at (x, y).
        element->setPosition(engine::Point(w * column, h - h * row));
        element->setVisible(block->IsVisible(i));
    }
}

void FigureFrameBlock::Rotate() {
    PMAudioEngine::SharedObject()->PlayTouchObject();
    // The elements are reused: only their places and visibility follow the turned mask, and
    // nothing moves if the model refuses.
    if (manager_ && manager_->model().Rotate(type_)) LocateElements();
}

void FigureFrameBlock::MoveToPoint(const engine::Point& delta) {
    if (!manager_) return;
    manager_->model().MoveBy(type_, delta);
    // The position is read back from the model rather than added up here, so the two cannot drift
    // apart.
    SyncPosition();
}

void FigureFrameBlock::LayDownBlockOnFrame() {
    // Completion is tested only when the manager reports that the block was attached.
    if (manager_ && manager_->AttachBlock(this)) manager_->CheckCompletePuzzle();
}

void FigureFrameBlock::DetatchBlockFromFrame() {
    if (!manager_) return;
    manager_->UpdateBlockTouchPriorityZOrder(this);
    manager_->UpdateBlockZOrder(this);
    manager_->DetatchBlockFromFrame(this);
}

void FigureFrameBlock::ReOrderTouchPriority(int priority) {
    for (FigureFrameElement* element : elements_) element->UpdateTouchPriority(priority);
}

bool FigureFrameBlock::IsTouchedVisibleBlock(int index) const {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    return block && block->IsVisible(index);
}

engine::Size FigureFrameBlock::GetBlockElementsSize() {
    // Worked out anew on each call, as the block's width and height come from the model: 3 by 2
    // elements of 40 give 120 by 80.
    elements_size_ = engine::Size(width() * element_size_.width, height() * element_size_.height);
    return elements_size_;
}

const std::vector<int>* FigureFrameBlock::info() const {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    // Points into the model's own block, so it is valid only as long as that block is; null when
    // there is none.
    return block ? &block->mask : nullptr;
}

int FigureFrameBlock::width() const {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    return block ? block->width : 0;
}

int FigureFrameBlock::height() const {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    return block ? block->height : 0;
}

bool FigureFrameBlock::attached() const {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    return block && block->attached;
}

void FigureFrameBlock::SyncPosition() {
    const FigureFrameModel::Block* block = manager_ ? manager_->model().block(type_) : nullptr;
    // Without a block the node stays where it was.
    if (block) setPosition(block->position);
}
