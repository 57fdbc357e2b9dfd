#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "utils/table_view_data_source.h"

class TableView;

// The pages of the character collection: the system keys of every
// character that has collection pictures, in the order of the static data,
// sixteen to a page.
class CollectionCharacterDataSource : public engine::Ref, public TableViewDataSource {
public:
    static constexpr unsigned int kSlotsPerPage = 16;
    // The window's height less the title bar and the page dots.
    static constexpr float kPageHeightMargin = 200;

    CollectionCharacterDataSource();
    ~CollectionCharacterDataSource() override;

    // LoadData; a collection without a character to show is reported. True.
    bool init();
    void LoadData();

    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int page) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;

    // Texts, in display order.
    virtual engine::Array* data() const { return data_.get(); }
    virtual void set_data(engine::Array* keys) { data_ = keys; }
    TableView* table_view() const { return table_view_.get(); }
    void set_table_view(TableView* table);

private:
    engine::RefPtr<engine::Array> data_;
    engine::RefPtr<TableView> table_view_;
};
