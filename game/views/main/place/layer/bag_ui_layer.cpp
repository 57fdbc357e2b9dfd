#include "views/main/place/layer/bag_ui_layer.h"

#include "utils/pm_audio_engine.h"
#include "views/main/place/manager/place_manager.h"

BagUILayer::BagUILayer() = default;
BagUILayer::~BagUILayer() = default;

bool BagUILayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    return true;
}

void BagUILayer::onEnter() {
    PlaceLayer::onEnter();
    setKeypadEnabled(true);
}

void BagUILayer::onExit() {
    setKeypadEnabled(false);
    PlaceLayer::onExit();
}

void BagUILayer::keyBackClicked() {
    OnReturnButtonClicked(nullptr);
}

void BagUILayer::OnReturnButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (PlaceManager* manager = game_manager()) manager->CloseBag();
}

// The rest comes with the bag's own work: the page (PutBaseUI), the list of
// carried items and their cells, the item panel and the use button.
void BagUILayer::PutBaseUI() {}
void BagUILayer::SelectUserItem(UserItem* item) {
    selected_item_ = item;
}
void BagUILayer::ShowItemInfo(UserItem*) {}
void BagUILayer::OnConfirmButtonClicked(engine::Ref*) {}
void BagUILayer::tableCellTouched(TableView*, engine::TableViewCell*) {}
engine::Size BagUILayer::cellSizeForTable(TableView*) {
    return engine::Size();
}
engine::TableViewCell* BagUILayer::tableCellAtIndex(TableView*, unsigned int) {
    return nullptr;
}
unsigned int BagUILayer::numberOfCellsInTableView(TableView*) {
    return 0;
}
