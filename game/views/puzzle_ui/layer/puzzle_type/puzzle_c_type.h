#pragma once

#include "engine/base/Ref.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace engine {
class Sprite;
}

class TableView;
class VeltoPageViewController;

// The search pages (type 3): a large search picture (the game board) with
// a strip of swipeable description pages under it and page dots; the kind
// its key table picks plays on the picture.
class PuzzleCType : public PuzzleTypeManager, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kPictureImage = "game_ui_ctype_01.png";
    static constexpr const char* kCellIdentifier = "puzzle-desc-cell-identifier";
    static constexpr float kPictureHeightShare = 0.56f;
    static constexpr std::uint8_t kPictureOpacity = 150;
    static constexpr float kDotsY = 130;
    static constexpr float kPageWidth = 610;
    static constexpr float kPageHeight = 123;
    static constexpr float kStripX = 18;
    static constexpr float kStripY = 140;

    explicit PuzzleCType(PuzzleRootLayer* frame);
    ~PuzzleCType() override;

    void InitWithData(UserPuzzle* puzzle);
    void MakeView();
    void MakeGameView();

    // ---- the strip's data source and delegate
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;
    // The dots follow the page in sight.
    void tableViewDidScroll(TableView* table) override;
    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;

    UserPuzzle* user_puzzle() const { return puzzle_; }
    engine::Sprite* picture() const { return picture_; }
    VeltoPageViewController* page_dots() const { return page_dots_; }
    TableView* table_view() const { return table_view_.get(); }

private:
    UserPuzzle* puzzle_ = nullptr;  // the model owns it
    engine::Size win_size_;
    // Children of the view.
    engine::Sprite* picture_ = nullptr;
    VeltoPageViewController* page_dots_ = nullptr;
    engine::RefPtr<TableView> table_view_;
};
