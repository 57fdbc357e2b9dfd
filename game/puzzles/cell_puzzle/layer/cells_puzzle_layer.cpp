#include "puzzles/cell_puzzle/layer/cells_puzzle_layer.h"

#include "engine/scene/Sprite.h"
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"
#include "puzzles/cell_puzzle/entity/cells_puzzle_cell.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/cell_puzzle/layer/cells_puzzle_layer";

}  // namespace

CellsPuzzleLayer::CellsPuzzleLayer() = default;

CellsPuzzleLayer::~CellsPuzzleLayer() = default;

bool CellsPuzzleLayer::initWithManager(CellsPuzzleManager* manager) {
    manager_ = manager;
    MakePuzzle();
    return true;
}

void CellsPuzzleLayer::MakePuzzle() {
    AddContainer();
    AddCells();
}

void CellsPuzzleLayer::AddContainer() {
    if (!manager_) return;
    engine::Sprite* container = engine::Sprite::createWithSpriteFrameName(manager_->FrameName("_bg.png"));
    if (!container) return;
    const engine::Size& size = getContentSize();
    container->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(container);
    cell_container_ = container;
}

void CellsPuzzleLayer::AddCells() {
    if (!cell_container_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::SpriteBatchNode* batch = manager_->batch_node();
    if (!batch) return;
    cell_container_->addChild(batch);
    for (const auto& tile : manager_->tiles()) {
        tile->setPosition(tile->index_position());
        batch->addChild(tile.get());
    }
    const float tiles_width = manager_->cell_row_num() * manager_->tile_size().width;
    batch->setPosition(engine::Point((cell_container_->getContentSize().width - tiles_width) / 2, kCellsBottom));
    AddBlankCell();
}

void CellsPuzzleLayer::AddBlankCell() {
    const int gap = manager_->GapPosition();
    auto blank = engine::RefPtr<CellsPuzzleCell>::adopt(new CellsPuzzleCell);
    blank->initToBlank(manager_, gap);
    blank->setContentSize(manager_->tile_size());
    // Its index position on the tiles' grid, now that it has a tile's size.
    blank->set_cur_position_num(gap);
    blank->setPosition(blank->index_position());
    manager_->set_blank_cell(blank.get());
    if (manager_->cell_dic()) manager_->cell_dic()->setObject(blank.get(), gap);
}

void CellsPuzzleLayer::RunCells() {
    if (!manager_ || !manager_->cell_dic()) return;
    manager_->cell_dic()->forEach([&](int, engine::Ref* entry) {
        if (auto* cell = engine::as<CellsPuzzleCell>(entry)) RunCell(cell);
    });
}

void CellsPuzzleLayer::RunCell(CellsPuzzleCell* cell) {
    if (!cell) return;
    if (!cell->b_blank()) cell->move(cell->index_position());
    if (CellsPuzzleCell* gap = manager_ ? manager_->blank_cell() : nullptr) gap->setPosition(gap->index_position());
}
