#pragma once

#include "engine/base/Geometry.h"
#include "utils/table_view.h"

class CollectionCharacterDetailLayer;
class TableViewDataSource;
class TableViewDelegate;

// The portrait pages: a horizontal table that scrolls freely and tells
// its layer of every movement, so the arrows hide while the pages move.
class CollectionCharacterDetailTable : public TableView {
public:
    CollectionCharacterDetailTable();
    ~CollectionCharacterDetailTable() override;

    // The table's set-up (a failure is reported and set-up goes on), its
    // layer, data source and delegate, horizontal, touches on. True.
    bool Init(CollectionCharacterDetailLayer* layer, const engine::Size& size, TableViewDataSource* source,
              TableViewDelegate* delegate);

    // The table's own cell update, then the layer's arrows.
    void scrollViewDidScroll(ScrollView* view) override;

    // Not owned.
    virtual CollectionCharacterDetailLayer* parent() const { return layer_; }
    virtual void set_parent(CollectionCharacterDetailLayer* layer) { layer_ = layer; }

private:
    CollectionCharacterDetailLayer* layer_ = nullptr;
};
