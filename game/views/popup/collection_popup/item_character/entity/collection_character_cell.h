#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Node;
}
class CollectionCharacterSubCell;
class TableView;

// One page of the character collection: sixteen slots in four rows of
// four, filled row by row from the top left with the characters of the
// page; the slots past the last character stay empty.
class CollectionCharacterCell : public engine::TableViewCell {
public:
    static constexpr const char* kIdentifier = "collection_character_cell_identifier";
    static constexpr unsigned int kSlots = 16;
    static constexpr unsigned int kColumns = 4;
    static constexpr unsigned int kRows = 4;
    // The slot grid leaves this much of the window's width free, half on
    // each side.
    static constexpr float kSideMargin = 80;

    // The identifier is not kept.
    explicit CollectionCharacterCell(const char* identifier);
    ~CollectionCharacterCell() override;

    // Keeps the keys and the table, builds the grid; missing keys or slots
    // are reported. True.
    bool initByData(engine::Array* keys, TableView* table);
    void LoadSubCells();
    // Shows page's characters; clears the rest of the slots.
    void ResetByIndex(unsigned int page);
    void SetUnSelectedAllSubCell();

    // Not owned.
    virtual TableView* table_view() const { return table_view_; }
    virtual void set_table_view(TableView* table) { table_view_ = table; }
    virtual engine::Array* data() const { return data_; }
    virtual void set_data(engine::Array* keys) { data_ = keys; }
    virtual engine::Node* sub_cell_container() const { return container_.get(); }
    virtual void set_sub_cell_container(engine::Node* container);
    virtual engine::Array* sub_cells() const { return sub_cells_.get(); }
    virtual void set_sub_cells(engine::Array* slots) { sub_cells_ = slots; }

    CollectionCharacterSubCell* SubCellAt(unsigned int index) const;

private:
    TableView* table_view_ = nullptr;
    engine::Array* data_ = nullptr;
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::Array> sub_cells_;
};
