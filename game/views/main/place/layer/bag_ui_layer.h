#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "views/main/place/entity/place_page_head.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine
class UserItem;

// The bag: a full-screen page over the place screen (z-order 8, tag 8)
// listing the items the player carries, newest first, with the selected
// item's picture, name and description and a button to use it. Using an
// item is one of the ways a story event starts: a matching event closes the
// bag and runs; otherwise a message says why nothing happens.
class BagUILayer : public PlaceLayer, public TableViewDelegate, public TableViewDataSource {
public:
    static constexpr const char* kTopImage = "bag_ui_bg_top.png";
    static constexpr const char* kBottomImage = "bag_ui_bg_bottom.png";
    static constexpr const char* kReturnImage = place_page_head::kReturnImage;
    static constexpr const char* kPanelImage = "bag_popup_bg.png";
    static constexpr const char* kConfirmImage = "bag_confirm_button.png";
    static constexpr const char* kDescriptionImage = "bag_description_bg.png";
    static constexpr const char* kArrowImage = "movement_button_next.png";
    // Children of the page, each at the z-order of its tag.
    static constexpr int kCoverTag = place_page_head::kCoverTag;
    static constexpr int kBackgroundTag = place_page_head::kTopTag;
    static constexpr int kTitleTag = place_page_head::kTitleTag;
    static constexpr int kReturnTag = place_page_head::kReturnTag;
    static constexpr int kPanelTag = 5;
    static constexpr int kConfirmTag = 10;
    static constexpr int kTableTag = 11;
    // Children of the panel.
    static constexpr int kNameTag = 6;
    static constexpr int kDescriptionBackgroundTag = 7;
    static constexpr int kDescriptionTag = 8;
    static constexpr int kPictureTag = 9;
    static constexpr float kCellSide = 140;

    BagUILayer();
    ~BagUILayer() override;

    // The page, the bag's items newest first, the first of them selected.
    bool InitWithScene(PlaceScene* scene) override;
    // The back key while on stage.
    void onEnter() override;
    void onExit() override;

    virtual engine::Array* user_items() const { return user_items_.get(); }
    // Retains the new list and releases the old one.
    virtual void set_user_items(engine::Array* items) { user_items_ = items; }
    // The back key acts as the return button.
    void keyBackClicked() override;

    void PutBaseUI();
    void SelectUserItem(UserItem* item);
    void ShowItemInfo(UserItem* item);
    void OnReturnButtonClicked(engine::Ref* sender);
    // Uses the selected item (see DataController::UseItem).
    void OnConfirmButtonClicked(engine::Ref* sender);

    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;

    UserItem* selected_item() const { return selected_item_; }
    TableView* item_table_view() const { return item_table_view_; }
    engine::MenuItem* confirm_button() const { return confirm_button_; }
    engine::MenuItem* return_button() const { return return_button_; }
    engine::Sprite* item_panel() const { return item_panel_; }
    engine::LabelTTF* name_label() const { return name_label_; }
    engine::LabelTTF* desc_label() const { return desc_label_; }
    engine::Sprite* item_picture() const { return item_picture_; }
    const engine::Point& item_picture_position() const { return item_picture_position_; }

private:
    engine::RefPtr<engine::Array> user_items_;
    // Nodes of the page; the page holds them.
    engine::MenuItem* return_button_ = nullptr;
    engine::Sprite* item_panel_ = nullptr;
    engine::LabelTTF* name_label_ = nullptr;
    engine::LabelTTF* desc_label_ = nullptr;
    engine::Sprite* item_picture_ = nullptr;
    engine::Point item_picture_position_;
    engine::MenuItem* confirm_button_ = nullptr;
    TableView* item_table_view_ = nullptr;
    UserItem* selected_item_ = nullptr;  // not retained: in the list
};
