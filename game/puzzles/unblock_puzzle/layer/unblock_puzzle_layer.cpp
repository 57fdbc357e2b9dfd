/*
 * Builds the view of the sliding blocks from the model and takes it down again. Reset clears the
 * old view, creates the pieces, measures a square on the first of them, makes the background and
 * the container, and finally puts the pieces into the container. The list of pieces holds plain
 * pointers, so their lifetime depends on the retain in Reset, the release in AddCells and, after
 * that, the container.
 */
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_layer.h"

#include <string>

#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "puzzles/unblock_puzzle/entity/unblock_puzzle_cell.h"
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_cell_container.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "puzzles/unblock_puzzle/model/unblock_puzzle_model.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/unblock_puzzle/layer/unblock_puzzle_layer";

}  // namespace

UnblockPuzzleLayer::UnblockPuzzleLayer() = default;

UnblockPuzzleLayer::~UnblockPuzzleLayer() {
    Dealloc();
}

bool UnblockPuzzleLayer::initByManager(UnblockPuzzleManager* manager) {
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    return true;
}

void UnblockPuzzleLayer::set_cell_container(UnblockPuzzleCellContainer* container) {
    cell_container_ = container;
}

UnblockPuzzleCell* UnblockPuzzleLayer::cell(int index) const {
    // Callers may pass a number such as -1 for no piece and get null.
    if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
    return cells_[index];
}

void UnblockPuzzleLayer::Dealloc() {
    // The container lets go of the pieces here, so the plain pointers in the list must be dropped
    // right after.
    if (cell_container_) cell_container_->removeAllChildrenWithCleanup(true);
    cells_.clear();
    manager_ = nullptr;
    bg_.reset();
    cell_container_.reset();
    removeAllChildrenWithCleanup(true);
}

void UnblockPuzzleLayer::Reset(UnblockPuzzleModel* model) {
    // Dealloc also forgets the manager, so it is saved here and put back afterwards.
    UnblockPuzzleManager* manager = manager_;
    Dealloc();
    manager_ = manager;
    if (!model || !manager_) return;
    // The pieces first: the first one's picture sets the square size.
    for (std::size_t i = 0; i < model->cell_list().size(); ++i) {
        UnblockPuzzleCell* piece = UnblockPuzzleCell::create(manager_, static_cast<int>(i));
        // The piece is autoreleased and has no parent yet; this reference holds it until AddCells
        // has placed it.
        if (piece) piece->retain();
        // A null is stored as well, so that the place in this list stays equal to the piece's
        // place in the model.
        cells_.push_back(piece);
    }
    const float unit = cells_.empty() || !cells_.front() ? 0 : manager_->UnitOf(cells_.front());
    LoadView(unit, model->height(), model->x_size(), model->y_size());
    AddCells();
}

void UnblockPuzzleLayer::LoadView(float unit, unsigned int height, unsigned int x_size, unsigned int) {
    // The background comes first, because the container is measured against it and becomes its
    // child.
    LoadBg();
    LoadCellContainer(unit, height, x_size);
}

void UnblockPuzzleLayer::LoadBg() {
    UserPuzzle* puzzle = manager_ ? manager_->user_puzzle() : nullptr;
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    const std::string file = engine::formatString("%s_bg.png", key ? key : "");
    bg_ = puzzle_ui::MakeSprite(file.c_str());
    const engine::Size& size = getContentSize();
    bg_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg_.get());
}

void UnblockPuzzleLayer::LoadCellContainer(float unit, unsigned int height, unsigned int x_size) {
    UnblockPuzzleCellContainer* container = UnblockPuzzleCellContainer::create(kPiecesTexture);
    if (!container) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    cell_container_ = container;
    const engine::Size bg = bg_->getContentSize();
    // Here height is the margin left free below and above the pieces, not the height of the area.
    // With 6 squares of 80 pixels, a 600 by 700 background and a margin of 50, the area is 480 by
    // 600 and its lower left corner lies at (60, 50).
    const engine::Size area(static_cast<float>(x_size) * unit, bg.height - 2.0f * static_cast<float>(height));
    container->setContentSize(area);
    container->setAnchorPoint(engine::Point(0, 0));
    container->setPosition(engine::Point((bg.width - area.width) / 2, static_cast<float>(height)));
    bg_->addChild(container);
}

void UnblockPuzzleLayer::AddCells() {
    // Taken by reference, so that setting a piece to null below changes the list itself.
    for (UnblockPuzzleCell*& piece : cells_) {
        if (!piece) continue;
        if (cell_container_) {
            cell_container_->addChild(piece);
            piece->Arrange();
        }
        // The container owns the pieces from here; one that it did not take
        // (no container) goes.
        const bool taken = piece->getParent() != nullptr;
        // Balances the retain in Reset. The parent was checked beforehand, since a piece without
        // one may not outlive this reference.
        piece->release();
        if (!taken) piece = nullptr;
    }
}
