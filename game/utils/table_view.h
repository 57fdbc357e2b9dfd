#pragma once

#include <set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"
#include "utils/scroll_view.h"
#include "utils/scroll_view_delegate.h"

class TableViewDataSource;
class TableViewDelegate;

// Where cell 0 lies in a vertical table.
enum TableViewVerticalFillOrder {
    kTableViewFillTopDown = 0,
    kTableViewFillBottomUp = 1,
};

// The game's list: a scroll view whose content is one row or column of
// equally sized cells from a data source. Only the cells in sight are
// alive; the others wait in a recycled list for dequeueCell(). Paging snaps
// a released drag to the next or previous view-sized page, or back, never
// more than one page at a time; a tap reports the touched cell and does not
// snap.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    // Paging overscrolls half a view, so a release past the first or last
    // page never passes the half-view threshold.
    static constexpr float kPagingInsetRatio = 0.5f;

    TableView();
    ~TableView() override;

    // Autoreleased, with the data source set and the content sized.
    static TableView* create(TableViewDataSource* source, const engine::Size& size,
                             engine::Node* container = nullptr);

    // Vertical, filled bottom-up, its own scroll delegate.
    bool initWithViewSize(const engine::Size& size, engine::Node* container) override;

    // Not retained.
    void setDataSource(TableViewDataSource* source) { data_source_ = source; }
    TableViewDataSource* getDataSource() const { return data_source_; }
    void setDelegate(TableViewDelegate* delegate) { table_delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return table_delegate_; }
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return fill_order_; }
    // Either way the overscroll margin becomes half a view; paging switches
    // the glide off.
    void setPaging(bool paging);
    bool isPaging() const { return paging_; }
    const engine::Point& getPageOffset() const { return page_offset_; }

    // Recycles every live cell, sizes the content and shows the cells in
    // sight.
    void reloadData();
    // Null when no live cell has the index.
    engine::TableViewCell* cellAtIndex(unsigned int index) const;
    void updateCellAtIndex(unsigned int index);
    void insertCellAtIndex(unsigned int index);
    void removeCellAtIndex(unsigned int index);
    // The oldest recycled cell (autoreleased), or null.
    engine::TableViewCell* dequeueCell();

    // The offset of the cell in sight, moved on by half a cell.
    engine::Point GetCurrentOffset() const;
    // Its index, 0 for an empty table.
    int GetCurrentIndex() const;
    engine::TableViewCell* GetCurrentCell() const;
    // Puts the cell at the view's origin.
    void ScrollAtIndex(unsigned int index, bool animated);
    // Makes the offset the current page and scrolls there.
    void ScrollAtOffset(const engine::Point& offset, bool animated);

    // The live cells, lowest index first.
    const std::vector<engine::RefPtr<engine::TableViewCell>>& liveCells() const { return cells_used_; }
    std::size_t recycledCellCount() const { return cells_freed_.size(); }

    // The cell update after every scroll.
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;

    void onTouchEnded(engine::Touch* touch) override;

    // Geometry of the index rules.
    engine::Point OffsetFromIndex(unsigned int index) const;
    // Limited to [0, count - 1], and 0 for an empty table.
    int IndexFromOffset(engine::Point offset) const;

private:
    unsigned int CellCount() const;
    engine::Size CellSize() const;
    void UpdateContentSize();
    void SetIndexForCell(unsigned int index, engine::TableViewCell* cell);
    void AddCellIfNecessary(engine::TableViewCell* cell);
    void MoveCellOutOfSight(engine::TableViewCell* cell);
    bool IsHorizontal() const { return direction_ == kScrollViewDirectionHorizontal; }

    TableViewVerticalFillOrder fill_order_ = kTableViewFillBottomUp;
    std::set<unsigned int> indices_;
    std::vector<engine::RefPtr<engine::TableViewCell>> cells_used_;
    std::vector<engine::RefPtr<engine::TableViewCell>> cells_freed_;
    TableViewDataSource* data_source_ = nullptr;
    TableViewDelegate* table_delegate_ = nullptr;
    ScrollViewDirection old_direction_ = kScrollViewDirectionNone;
    bool paging_ = false;
    engine::Point page_offset_;
};
