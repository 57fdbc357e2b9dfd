#pragma once

#include "engine/base/Geometry.h"
#include "utils/table_view.h"

class TableViewDataSource;
class TableViewDelegate;

// The character collection's pages: a horizontal table that snaps a
// released drag to a page.
class CollectionCharacterTable : public TableView {
public:
    CollectionCharacterTable();
    ~CollectionCharacterTable() override;

    // The table's set-up (a failure is reported and set-up goes on), its
    // data source and delegate, horizontal, paging. True.
    bool Init(const engine::Size& size, TableViewDataSource* source, TableViewDelegate* delegate);
};
