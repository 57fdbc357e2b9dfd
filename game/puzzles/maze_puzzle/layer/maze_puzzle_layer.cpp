/*
 * Lays out the maze: the background at the top of the board, the manager's batch node inside it
 * and the cells inside the batch. Cells and symbols are placed in the model's unscaled units, and
 * the batch's scale then fits them into the background's margins. The scales must be known before
 * AddSymbol runs, because it divides by them.
 */
#include "puzzles/maze_puzzle/layer/maze_puzzle_layer.h"

#include "engine/scene/Sprite.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/maze_puzzle/model/maze_puzzle_model.h"
#include "puzzles/maze_puzzle/node/maze_puzzle_cell.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

MazePuzzleLayer::MazePuzzleLayer() = default;

MazePuzzleLayer::~MazePuzzleLayer() {
    bg_layer_.reset();
    manager_ = nullptr;
}

bool MazePuzzleLayer::InitWithManager(MazePuzzleManager* manager) {
    manager_ = manager;
    engine::Node* board = manager && manager->puzzle_root() ? manager->puzzle_root()->game_board() : nullptr;
    const engine::Size board_size = board ? board->getContentSize() : engine::Size();
    setContentSize(board_size);

    bg_layer_ = puzzle_ui::MakeFrameSprite(kBackgroundFrame);
    const engine::Size bg = bg_layer_->getContentSize();
    // The position is the sprite's centre: a 600 by 400 background on a board 900 high goes to
    // (300, 700), so its top edge is at 900.
    bg_layer_->setPosition(engine::Point(bg.width / 2, board_size.height - bg.height / 2));
    addChild(bg_layer_.get());

    MazePuzzleModel* model = manager ? manager->model() : nullptr;
    engine::SpriteBatchNode* batch = manager ? manager->batch_node() : nullptr;
    // Without a maze the scales stay 1 and no symbols are added.
    if (!model || !batch || model->cells()->empty()) return true;

    for (engine::Ref* cell : *model->cells()) batch->addChild(static_cast<MazePuzzleCell*>(cell));
    batch->setPosition(engine::Point(kGridLeft, kGridBottom));
    bg_layer_->addChild(batch);

    const engine::Size cell = model->cell_size();
    const MazeGrid& grid = model->grid();
    // A cell without size would mean dividing by zero, so the scales then stay 1.
    if (cell.width > 0 && cell.height > 0) {
        // A background 680 wide leaves 600 for the grid; 20 cells of 60 need 1200, so the scale is
        // 0.5.
        scale_x_ = (bg.width - kGridSideMargins) / (cell.width * static_cast<float>(grid.width()));
        scale_y_ = (bg.height - kGridHeightMargins) / (cell.height * static_cast<float>(grid.height()));
    }
    batch->setScaleX(scale_x_);
    batch->setScaleY(scale_y_);

    // The entrance on the top edge of cell 0, the exit on the right edge of
    // the last cell.
    const engine::Point first = model->CellPosition(0);
    const engine::Point last = model->CellPosition(grid.last_index());
    AddSymbol(kStartFrame, engine::Point(first.x, first.y + cell.height / 2));
    AddSymbol(kGoalFrame, engine::Point(last.x + cell.width / 2, last.y));
    return true;
}

void MazePuzzleLayer::AddSymbol(const char* frame, const engine::Point& at) {
    // manager_ is not tested here: InitWithManager gets this far only with a manager that has a
    // batch.
    engine::SpriteBatchNode* batch = manager_->batch_node();
    engine::Sprite* symbol = engine::Sprite::createWithSpriteFrameName(frame);
    if (!symbol || !batch) return;
    // Their own size on screen, whatever the grid's stretch.
    symbol->setScaleX(1 / scale_x_);
    // In a batch scaled by 0.5 the symbol is scaled by 2, which cancels out.
    symbol->setScaleY(1 / scale_y_);
    symbol->setPosition(at);
    batch->addChild(symbol);
}
