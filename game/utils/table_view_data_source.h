#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class TableViewCell;
}
class TableView;

// Supplies a table view's cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell.
    virtual engine::Size cellSizeForTable(TableView* table) = 0;
    // The cell to show at the index: a recycled one from dequeueCell() or a
    // new one, autoreleased, filled for the index.
    virtual engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};
