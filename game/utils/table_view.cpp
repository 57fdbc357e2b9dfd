/*
 * Shows a long row or column of equal-sized cells while keeping just the visible ones alive. The
 * table is its own scroll view's delegate, so a move of the content reaches scrollViewDidScroll,
 * which works out the visible index range, retires cells outside it and asks the data source for
 * the missing ones. Retired cells wait in cells_freed_, where the source can fetch them through
 * dequeueCell. cells_used_ must stay sorted by index, because lookups use binary search, and
 * indices_ must hold the same indexes, so the two are changed together. With paging on, the end of
 * a drag snaps to a page measured from page_offset_.
 */
#include "utils/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"

TableView::TableView() = default;

TableView::~TableView() = default;

TableView* TableView::create(TableViewDataSource* source, const engine::Size& size, engine::Node* container) {
    auto* table = new TableView;
    if (!table->initWithViewSize(size, container)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(source);
    // The size depends on the data source, so it can't be worked out until the source is set.
    table->UpdateContentSize();
    return table;
}

bool TableView::initWithViewSize(const engine::Size& size, engine::Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    cells_used_.clear();
    cells_freed_.clear();
    indices_.clear();
    table_delegate_ = nullptr;
    fill_order_ = kTableViewFillBottomUp;
    direction_ = kScrollViewDirectionVertical;
    // The table occupies the scroll view's delegate slot itself; the outside listener is kept
    // apart in table_delegate_.
    ScrollView::setDelegate(this);
    return true;
}

unsigned int TableView::CellCount() const {
    // A missing source counts as zero cells, so methods that check an index against CellCount
    // return before they touch data_source_.
    return data_source_ ? data_source_->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

engine::Size TableView::CellSize() const {
    return data_source_ ? data_source_->cellSizeForTable(const_cast<TableView*>(this)) : engine::Size();
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (fill_order_ == order) return;
    fill_order_ = order;
    // Live cells were placed under the old order, so they have to be laid out again.
    if (!cells_used_.empty()) reloadData();
}

void TableView::setPaging(bool paging) {
    paging_ = paging;
    // Snapping to a page takes the place of the glide after a flick.
    setDecelerationOn(!paging);
    setInsetRatio(kPagingInsetRatio);
    updateInset();
}

void TableView::reloadData() {
    for (auto& cell : cells_used_) {
        // Retired cells are kept for reuse. The two live collections are emptied after the loop,
        // since erasing inside it would upset the iteration.
        cells_freed_.push_back(cell);
        cell->reset();
        if (cell->getParent() == container_) container_->removeChild(cell.get(), true);
    }
    cells_used_.clear();
    indices_.clear();
    UpdateContentSize();
    // UpdateContentSize sets the offset just when the direction changed, so the refill is started
    // here. The size comes first because top-down positions are measured from the content height.
    if (CellCount() > 0) scrollViewDidScroll(this);
}

engine::TableViewCell* TableView::cellAtIndex(unsigned int index) const {
    // The index set answers for cells that are not live, before the binary search over the sorted
    // list.
    if (indices_.find(index) == indices_.end()) return nullptr;
    auto it = std::lower_bound(
        cells_used_.begin(), cells_used_.end(), index,
        [](const engine::RefPtr<engine::TableViewCell>& cell, unsigned int i) { return cell->getIdx() < i; });
    return it != cells_used_.end() && (*it)->getIdx() == index ? it->get() : nullptr;
}

void TableView::updateCellAtIndex(unsigned int index) {
    if (index == engine::TableViewCell::kInvalidIndex || index >= CellCount()) return;
    // The old cell is retired before the source is asked, so the source may get it back from
    // dequeueCell.
    if (engine::TableViewCell* live = cellAtIndex(index)) MoveCellOutOfSight(live);
    engine::TableViewCell* cell = data_source_->tableCellAtIndex(this, index);
    // The index stays out of indices_, so a later scroll over it asks the source again.
    if (!cell) {
        engine::log("table view: no cell for index %u", index);
        return;
    }
    // The index must be set before the cell is added, as AddCellIfNecessary sorts by it.
    SetIndexForCell(index, cell);
    AddCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(unsigned int index) {
    // The source must already count the new cell: adding a fourth cell at index 3 passes when
    // CellCount is 4.
    if (index == engine::TableViewCell::kInvalidIndex || index >= CellCount()) return;
    // Later cells move one index up, from the top so no two share one.
    for (auto it = cells_used_.rbegin(); it != cells_used_.rend(); ++it) {
        engine::TableViewCell* cell = it->get();
        if (cell->getIdx() < index) break;
        // With 3 and 4 live and an insert at 3, 4 becomes 5 and then 3 becomes 4. In the other
        // order, erasing the old 4 would also drop the entry just made for the moved cell.
        indices_.erase(cell->getIdx());
        SetIndexForCell(cell->getIdx() + 1, cell);
        indices_.insert(cell->getIdx());
    }
    engine::TableViewCell* cell = data_source_->tableCellAtIndex(this, index);
    if (cell) {
        SetIndexForCell(index, cell);
        AddCellIfNecessary(cell);
    }
    UpdateContentSize();
}

void TableView::removeCellAtIndex(unsigned int index) {
    if (index == engine::TableViewCell::kInvalidIndex || index >= CellCount()) return;
    engine::TableViewCell* cell = cellAtIndex(index);
    if (!cell) return;
    MoveCellOutOfSight(cell);
    // Going upwards, each cell takes a number that has just come free: after 3 is removed, 4
    // becomes 3 and then 5 becomes 4.
    for (auto& live : cells_used_) {
        if (live->getIdx() <= index) continue;
        indices_.erase(live->getIdx());
        SetIndexForCell(live->getIdx() - 1, live.get());
        indices_.insert(live->getIdx());
    }
}

engine::TableViewCell* TableView::dequeueCell() {
    if (cells_freed_.empty()) return nullptr;
    // The local reference keeps the cell alive through the erase, and the retain and autorelease
    // pair keeps it alive past the return. The cell that has waited longest goes first; null tells
    // the source to make a new one.
    engine::RefPtr<engine::TableViewCell> cell = cells_freed_.front();
    cells_freed_.erase(cells_freed_.begin());
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::UpdateContentSize() {
    const engine::Size cell = CellSize();
    const float count = static_cast<float>(CellCount());
    setContentSize(IsHorizontal() ? engine::Size(count * cell.width, cell.height)
                                  : engine::Size(cell.width, count * cell.height));
    // The offset is reset just for a new direction, so a reload keeps the player's place.
    if (direction_ != old_direction_) {
        setContentOffset(IsHorizontal() ? engine::Point(0, 0) : engine::Point(0, minContainerOffset().y),
                         false);
        old_direction_ = direction_;
    }
}

engine::Point TableView::OffsetFromIndex(unsigned int index) const {
    const engine::Size cell = CellSize();
    engine::Point offset =
        IsHorizontal() ? engine::Point(index * cell.width, 0) : engine::Point(0, index * cell.height);
    // With three cells 40 high the content is 120 high: index 0 lands at 120 - 0 - 40 = 80 and
    // index 2 at 0. A horizontal table is one cell high, so y stays 0 there.
    if (fill_order_ == kTableViewFillTopDown) offset.y = getContentSize().height - offset.y - cell.height;
    return offset;
}

int TableView::IndexFromOffset(engine::Point offset) const {
    const engine::Size cell = CellSize();
    // Signed: an empty table's last index is -1, and the result is then 0.
    const int last = static_cast<int>(CellCount()) - 1;
    // Undoes the flip in OffsetFromIndex: with content 120 high and cells of 40, y = 80 turns into
    // 0 and so index 0.
    if (fill_order_ == kTableViewFillTopDown) offset.y = getContentSize().height - offset.y - cell.height;
    int index = 0;
    if (IsHorizontal()) {
        // The size test avoids a division by zero, as without a data source the cell size is
        // empty.
        if (cell.width > 0) index = static_cast<int>(offset.x / cell.width);
    } else if (cell.height > 0) {
        index = static_cast<int>(offset.y / cell.height);
    }
    // While the content bounces past an end, the raw index can fall outside the table and is held
    // to the first or last cell.
    return std::max(std::min(index, last), 0);
}

void TableView::SetIndexForCell(unsigned int index, engine::TableViewCell* cell) {
    cell->ignoreAnchorPointForPosition(false);
    // OffsetFromIndex gives a cell's lower left corner, so the anchor has to sit there.
    cell->setAnchorPoint(engine::Point(0, 0));
    cell->setPosition(OffsetFromIndex(index));
    cell->setIdx(index);
}

void TableView::AddCellIfNecessary(engine::TableViewCell* cell) {
    if (cell->getParent() != container_) container_->addChild(cell);
    // Finds the place that keeps cells_used_ sorted; the cell must already carry its final index.
    auto it = std::lower_bound(
        cells_used_.begin(), cells_used_.end(), cell->getIdx(),
        [](const engine::RefPtr<engine::TableViewCell>& live, unsigned int i) { return live->getIdx() < i; });
    cells_used_.insert(it, cell);
    indices_.insert(cell->getIdx());
}

void TableView::MoveCellOutOfSight(engine::TableViewCell* cell) {
    engine::RefPtr<engine::TableViewCell> keep(cell);
    cells_freed_.push_back(keep);
    auto it = std::find(cells_used_.begin(), cells_used_.end(), keep);
    if (it != cells_used_.end()) cells_used_.erase(it);
    // The index is read before reset() gets to change the cell.
    indices_.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

engine::Point TableView::GetCurrentOffset() const {
    const engine::Size cell = CellSize();
    // The container's position is the offset, so its negative is the window's corner in content
    // space. Half a cell is added to pick the nearest cell: with cells 100 wide, 160 becomes 210
    // and gives 2, while 140 becomes 190 and gives 1.
    engine::Point offset = -getContentOffset();
    if (IsHorizontal())
        offset.x += cell.width * 0.5f;
    else
        offset.y += cell.height * 0.5f;
    return offset;
}

int TableView::GetCurrentIndex() const {
    return IndexFromOffset(GetCurrentOffset());
}

engine::TableViewCell* TableView::GetCurrentCell() const {
    return cellAtIndex(static_cast<unsigned int>(GetCurrentIndex()));
}

void TableView::ScrollAtIndex(unsigned int index, bool animated) {
    // Content moves against the index: bringing a cell at y = 80 to the window's corner takes an
    // offset of -80.
    ScrollAtOffset(-OffsetFromIndex(index), animated);
}

void TableView::ScrollAtOffset(const engine::Point& offset, bool animated) {
    // Records the resting place from which onTouchEnded measures the next paged drag.
    page_offset_ = offset;
    setContentOffset(offset, animated);
    if (CellCount() > 0) scrollViewDidScroll(this);
    if (animated && table_delegate_) table_delegate_->scrollViewDidScroll(this);
}

void TableView::scrollViewDidScroll(ScrollView*) {
    const unsigned int count = CellCount();
    if (count == 0) return;
    const engine::Size cell = CellSize();
    // Brings the view size into container units: at scale 2, a view 200 high covers 100.
    const float view_height = view_size_.height / container_->getScaleY();
    const float view_width = view_size_.width / container_->getScaleX();
    const int last = static_cast<int>(count) - 1;

    engine::Point at = -getContentOffset();
    // Top-down indexes start at the window's upper edge. With ten cells of 40, a view 100 high and
    // offset -300, y is 300 + 100 - 40 = 360, which gives index 0; 100 lower, 260 gives index 2,
    // so 0 to 2 are visible.
    if (fill_order_ == kTableViewFillTopDown) at.y += view_height - cell.height;
    const int first_visible = IndexFromOffset(at);
    if (fill_order_ == kTableViewFillTopDown)
        at.y -= view_height;
    else
        at.y += view_height;
    // IndexFromOffset reads one axis, so moving both x and y to the far edge serves either
    // direction.
    at.x += view_width;
    const int last_visible = IndexFromOffset(at);

    // As the list is sorted, checking its two ends is enough. Retiring comes before filling, so
    // the source can reuse these cells at once.
    while (!cells_used_.empty() && static_cast<int>(cells_used_.front()->getIdx()) < first_visible)
        MoveCellOutOfSight(cells_used_.front().get());
    while (!cells_used_.empty()) {
        const int highest = static_cast<int>(cells_used_.back()->getIdx());
        if (highest > last || highest <= last_visible) break;
        MoveCellOutOfSight(cells_used_.back().get());
    }
    for (int i = first_visible; i <= last_visible; ++i)
        if (indices_.find(static_cast<unsigned int>(i)) == indices_.end())
            updateCellAtIndex(static_cast<unsigned int>(i));

    // Told last, so the listener finds the visible cells already in place.
    if (table_delegate_) table_delegate_->tableViewDidScroll(this);
}

// ScrollViewDelegate declares this pure virtual, so the table needs a body even though it does
// nothing on zoom.
void TableView::scrollViewDidZoom(ScrollView*) {}

void TableView::onTouchEnded(engine::Touch* touch) {
    // A hidden table reports no tap and turns no page, but the scroll view still has to finish the
    // touch.
    if (!isVisible()) {
        ScrollView::onTouchEnded(touch);
        return;
    }
    // The delegate may close whatever owns this table: keep it alive and
    // stop once it has left the stage.
    engine::RefPtr<TableView> keep(this);
    // Worked out before the scroll view handles the end of the touch, while its touch list and
    // flags still describe it.
    const bool tapped = touches_.size() == 1 && isTracked(touch) && (tap_ || !touch_moved_);
    if (tapped && CellCount() > 0) {
        engine::Point point = container_->convertTouchToNodeSpace(touch);
        // IndexFromOffset expects a cell's lower corner when filling top-down. With content 120
        // high and cells of 40, a tap at y = 50 becomes 10, then 120 - 10 - 40 = 70, which is
        // index 1.
        if (fill_order_ == kTableViewFillTopDown) point.y -= CellSize().height;
        // Holds the cell through the callback, in which the delegate may reload the table.
        engine::RefPtr<engine::TableViewCell> cell =
            cellAtIndex(static_cast<unsigned int>(IndexFromOffset(point)));
        if (cell && table_delegate_) table_delegate_->tableCellTouched(this, cell.get());
        if (!isRunning()) return;
    }
    const bool still_tap = tap_;
    ScrollView::onTouchEnded(touch);
    if (!paging_ || still_tap) return;
    const engine::Point offset = getContentOffset();
    const float d = IsHorizontal() ? offset.x - page_offset_.x : offset.y - page_offset_.y;
    const float page = IsHorizontal() ? view_size_.width : view_size_.height;
    engine::Point target = page_offset_;
    // A drag of more than half a page turns one page, however long it was. With a page of 300 and
    // rest at 0, ending at -180 goes to -300, while ending at -100 goes back to 0.
    if (std::fabs(d) > page / 2) {
        const float step = d < 0 ? -page : page;
        if (IsHorizontal())
            target.x += step;
        else
            target.y += step;
    }
    ScrollAtOffset(target, true);
}
