#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Node.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine
class ItemStatic;
class UserItem;
class VeltoMenu;

// One touchable item on the place picture: its picture in its current
// state and a menu item over it. A touch passes the tutorial gate on the
// next frame and then calls the owner's selection handler; the item does
// not take a second touch until then.
class PlaceItem : public engine::Node {
public:
    // Behind the screen's touch blockers (-128), so those cover the items.
    static constexpr int kTouchPriority = -127;
    static constexpr int kSpriteZ = 1;
    static constexpr int kSpriteTag = 1;
    static constexpr int kMenuZ = 2;
    static constexpr int kMenuTag = 2;
    static constexpr const char* kMissingPictureTitle = "place item";

    PlaceItem();
    ~PlaceItem() override;

    // The callback is a member of the target taking this item. True, even
    // when the picture is missing (which shows a message box).
    bool InitWithUserItem(UserItem* item, engine::Ref* target, engine::MemberHandler<PlaceItem> callback);
    void SetSprite();
    void SetMenu();
    void OnMenuClicked(engine::Ref* sender);
    void SetMenuEnabledNextRunLoop(float dt);

    // Retained: a touch can outlive a refresh of the place's items.
    UserItem* user_item() const { return user_item_.get(); }
    ItemStatic* item_static() const { return item_static_; }
    engine::Sprite* sprite() const { return sprite_; }
    engine::MenuItem* menu_item() const { return menu_item_; }
    VeltoMenu* menu() const { return menu_; }

private:
    engine::Ref* target_ = nullptr;
    engine::MemberHandler<PlaceItem> callback_ = nullptr;
    engine::RefPtr<UserItem> user_item_;
    ItemStatic* item_static_ = nullptr;  // owned by the model
    // Children of this node.
    engine::Sprite* sprite_ = nullptr;
    VeltoMenu* menu_ = nullptr;
    engine::MenuItem* menu_item_ = nullptr;
};
