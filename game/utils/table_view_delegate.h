#pragma once

#include "utils/scroll_view_delegate.h"

namespace engine {
class TableViewCell;
}
class TableView;

// Told of a tapped cell and of every scroll of a table view.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that moved at most 5 points along the scroll axis)
    // ended on a live cell.
    virtual void tableCellTouched(TableView* table, engine::TableViewCell* cell) = 0;
    // After every scroll, once the cells are in place.
    virtual void tableViewDidScroll(TableView*) {}
};
