#pragma once

#include "engine/base/Array.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "views/main/place/layer/place_layer.h"

class UserItem;

// The bag: a full-screen page over the place screen (z-order 8, tag 8)
// listing the items the player carries, newest first, with the selected
// item's picture, name and description and a button to use it.
//
// Built so far: the page's frame and its way back (the back key closes
// it). The item list, its cells, the item panel and the use button come
// with the bag's own work.
class BagUILayer : public PlaceLayer, public TableViewDelegate, public TableViewDataSource {
public:
    BagUILayer();
    ~BagUILayer() override;

    bool InitWithScene(PlaceScene* scene) override;
    void onEnter() override;
    void onExit() override;

    virtual engine::Array* user_items() const { return user_items_.get(); }
    virtual void set_user_items(engine::Array* items) { user_items_ = items; }
    void keyBackClicked() override;

    void PutBaseUI();
    void SelectUserItem(UserItem* item);
    void ShowItemInfo(UserItem* item);
    void OnReturnButtonClicked(engine::Ref* sender);
    void OnConfirmButtonClicked(engine::Ref* sender);

    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;

private:
    engine::RefPtr<engine::Array> user_items_;
    UserItem* selected_item_ = nullptr;
};
