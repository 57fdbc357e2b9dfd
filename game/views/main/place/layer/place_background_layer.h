#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class Sprite;
}
class PlaceItem;

// The bottom layer of the place screen: the place's picture and one
// touchable item for each item shown in the place (state 1 or more). A
// touch on an item waits 0.3 s and then asks the story for the action of
// the first open event the item starts; one touch is handled at a time.
class PlaceBackgroundLayer : public PlaceLayer {
public:
    static constexpr float kSelectionDelaySeconds = 0.3f;

    PlaceBackgroundLayer();
    ~PlaceBackgroundLayer() override;

    bool InitWithScene(PlaceScene* scene) override;
    void PutBackground();
    // Makes the items anew from the current place's list.
    void PutItems();
    // After a story action changed an item's state.
    void RefreshItems();
    // The place picture's size; zero without a picture.
    engine::Size GetBgSize() const;

    void PlaceItemMenuSelected(PlaceItem* item);
    void DelayedPlaceItemSelected(float dt);

    // An item's entity id to its node; the tutorial points at them.
    virtual engine::Dictionary* item_dic() const { return item_dic_.get(); }
    // Retains the new dictionary and releases the old one.
    virtual void set_item_dic(engine::Dictionary* dic) { item_dic_ = dic; }

    engine::Sprite* background() const { return background_; }
    bool is_busy() const { return busy_; }
    PlaceItem* selected_item() const { return selected_item_.get(); }

private:
    engine::RefPtr<engine::Dictionary> item_dic_;
    bool busy_ = false;
    engine::Sprite* background_ = nullptr;  // a child of the layer
    // Kept through the wait: a refresh may take the node off meanwhile.
    engine::RefPtr<PlaceItem> selected_item_;
    bool has_picture_ = false;
};
