#pragma once

#include "engine/base/Ref.h"
#include "utils/table_view_delegate.h"

// The portrait pages need no answer to taps or scrolls: the table tells
// its layer of every scroll itself.
class CollectionCharacterDetailDelegate : public engine::Ref, public TableViewDelegate {
public:
    CollectionCharacterDetailDelegate();
    ~CollectionCharacterDetailDelegate() override;

    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void tableViewDidScroll(TableView* table) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
};
