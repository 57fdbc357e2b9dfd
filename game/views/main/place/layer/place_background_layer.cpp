/*
 * Shows the place's picture with its items on top and turns a touched item into a story action.
 * The items are children of the picture's node, so that node has to exist before they are made,
 * and a refresh rebuilds them without touching it. A selection is parked during a short delay,
 * then the data controller is asked for the item's action and the place manager gets it.
 */
#include "views/main/place/layer/place_background_layer.h"

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_action.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "views/main/place/entity/place_item.h"
#include "views/main/place/manager/place_manager.h"

PlaceBackgroundLayer::PlaceBackgroundLayer() = default;

PlaceBackgroundLayer::~PlaceBackgroundLayer() {
    unschedule(engine::floatHandler(&PlaceBackgroundLayer::DelayedPlaceItemSelected));
    if (item_dic_) item_dic_->removeAllObjects();
}

bool PlaceBackgroundLayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBackground();
    PutItems();
    return true;
}

void PlaceBackgroundLayer::PutBackground() {
    UserPlace* place = game_manager() ? game_manager()->user_place() : nullptr;
    const char* name = place ? place->GetImageName() : nullptr;
    background_ = name ? engine::Sprite::create(name) : nullptr;
    // Recorded before the empty sprite stands in, so that GetBgSize can tell the two apart.
    has_picture_ = background_ != nullptr;
    // Without its picture the place still holds its items.
    if (!background_) background_ = engine::Sprite::create();
    background_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size win = engine::Director::shared().getWinSize();
    background_->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(background_);
}

void PlaceBackgroundLayer::PutItems() {
    set_item_dic(engine::Dictionary::create());
    for (engine::Ref* element : *DataController::SharedController()->GetItemList()) {
        auto* record = engine::as<UserItem>(element);
        // The entity id is the dictionary key, so a record without one gets no node.
        if (!record || !record->entity_id()) continue;
        auto item = engine::RefPtr<PlaceItem>::adopt(new PlaceItem);
        item->InitWithUserItem(record, this,
                               engine::memberHandler(&PlaceBackgroundLayer::PlaceItemMenuSelected));
        background_->addChild(item.get());
        item_dic_->setObject(item.get(), record->entity_id());
    }
}

void PlaceBackgroundLayer::RefreshItems() {
    background_->removeAllChildrenWithCleanup(true);
    PutItems();
}

engine::Size PlaceBackgroundLayer::GetBgSize() const {
    return has_picture_ ? background_->getContentSize() : engine::Size();
}

void PlaceBackgroundLayer::PlaceItemMenuSelected(PlaceItem* item) {
    // The flag stays up through the delay and the handling of the action; selections made
    // meanwhile are dropped.
    if (busy_) return;
    busy_ = true;
    selected_item_ = item;
    schedule(engine::floatHandler(&PlaceBackgroundLayer::DelayedPlaceItemSelected), kSelectionDelaySeconds);
}

void PlaceBackgroundLayer::DelayedPlaceItemSelected(float) {
    // A scheduled handler repeats at its interval, so it is taken off at once to run once per
    // selection.
    unschedule(engine::floatHandler(&PlaceBackgroundLayer::DelayedPlaceItemSelected));
    // Handling the action may take this layer off the screen, and busy_ is still written
    // afterwards.
    engine::RefPtr<PlaceBackgroundLayer> keep(this);
    engine::RefPtr<PlaceItem> item = selected_item_;
    selected_item_.reset();
    if (item && item->user_item()) {
        engine::RefPtr<UserAction> action(
            DataController::SharedController()->TouchItem(item->user_item()->entity_id()));
        if (PlaceManager* manager = game_manager()) manager->HandleAction(action.get());
    }
    busy_ = false;
}
