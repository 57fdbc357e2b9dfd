/*
 * Builds a picture, page dots and a horizontally paged table of descriptions, then lets the base
 * class make the kind for the puzzle's key. The table pulls its page count, sizes and cells from
 * this object and reports scrolling back to it, which moves the dots. The dots and the table both
 * take their count from the puzzle, so the two agree.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_c_type.h"

#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "utils/table_view.h"
#include "utils/velto_page_view_controller.h"
#include "views/puzzle_ui/entity/puzzle_desc_cell.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PuzzleCType::PuzzleCType(PuzzleRootLayer* frame) : PuzzleTypeManager(frame) {}

PuzzleCType::~PuzzleCType() {
    // Runs the stop before table_view_ is released; the base destructor makes its own call only
    // after this class's members are gone.
    RunPuzzleOnExit();
    // The table is also a child, so it can live on until the base removes its children. Clearing
    // both pointers keeps it from calling into a view that is already half destroyed.
    if (table_view_) {
        table_view_->setDataSource(nullptr);
        table_view_->setDelegate(nullptr);
    }
}

void PuzzleCType::InitWithData(UserPuzzle* puzzle) {
    puzzle_ = puzzle;
    win_size_ = puzzle_ui::WinSize();
    MakeView();
    MakeGameView();
}

void PuzzleCType::MakeView() {
    picture_ = puzzle_ui::MakeSprite(kPictureImage);
    picture_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture_->setPosition(engine::Point(win_size_.width / 2, win_size_.height * kPictureHeightShare));
    picture_->setOpacity(kPictureOpacity);
    addChild(picture_);
    frame_->set_game_board(picture_);

    const unsigned int pages = puzzle_ ? puzzle_->GetDescNum() : 0;
    page_dots_ = new VeltoPageViewController;
    page_dots_->Init(static_cast<int>(pages), engine::Point(win_size_.width / 2, kDotsY));
    page_dots_->setAnchorPoint(engine::Point(0.5f, 0));
    if (pages > 0) page_dots_->SelectIndex(0);
    addChild(page_dots_);
    // The parent holds its own reference after addChild, so the one from new is dropped here.
    // page_dots_ stays usable for as long as the dots remain a child.
    page_dots_->release();

    table_view_ = engine::RefPtr<TableView>::adopt(new TableView);
    table_view_->initWithViewSize(engine::Size(kPageWidth, kPageHeight), nullptr);
    table_view_->setDataSource(this);
    table_view_->setDelegate(this);
    table_view_->setPaging(true);
    table_view_->setDirection(kScrollViewDirectionHorizontal);
    table_view_->setPosition(engine::Point(kStripX, kStripY));
    addChild(table_view_.get());
    // Loading asks this object for counts and cells, so it follows setDataSource and puzzle_ must
    // already be set.
    table_view_->reloadData();
}

void PuzzleCType::MakeGameView() {
    MakeKindFromTable(PuzzleCTypeKeyTable(), puzzle_);
}

engine::Size PuzzleCType::cellSizeForTable(TableView*) {
    return engine::Size(kPageWidth, kPageHeight);
}

engine::TableViewCell* PuzzleCType::tableCellAtIndex(TableView* table, unsigned int index) {
    auto* cell = engine::as<PuzzleDescCell>(table->dequeueCell());
    if (!cell) {
        cell = new PuzzleDescCell(kCellIdentifier);
        cell->autorelease();
    }
    engine::Array* descs = puzzle_ ? puzzle_->GetDescs() : nullptr;
    // No puzzle, an index past the end or an entry that is not a string all end up as an empty
    // text.
    auto* desc =
        descs && index < descs->count() ? engine::as<engine::String>(descs->objectAtIndex(index)) : nullptr;
    cell->loadCellWithDesc(static_cast<int>(index), desc ? desc->getCString() : "");
    return cell;
}

unsigned int PuzzleCType::numberOfCellsInTableView(TableView*) {
    return puzzle_ ? puzzle_->GetDescNum() : 0;
}

void PuzzleCType::tableViewDidScroll(TableView* table) {
    if (page_dots_) page_dots_->SelectIndex(table->GetCurrentIndex());
}

void PuzzleCType::tableCellTouched(TableView*, engine::TableViewCell*) {}

void PuzzleCType::scrollViewDidScroll(ScrollView*) {}

void PuzzleCType::scrollViewDidZoom(ScrollView*) {}
