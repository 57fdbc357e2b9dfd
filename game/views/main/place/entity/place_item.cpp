/*
 * Puts an item's picture on the place with an invisible menu item of the same size over it. A tap
 * does not reach the owner directly: it disables the menu item and schedules a step for the next
 * frame, which asks the tutorial controller and, if that agrees, invokes the owner's callback with
 * this node.
 */
#include "views/main/place/entity/place_item.h"

#include "controller/tutorial_controller.h"
#include "engine/base/Values.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "model/static/item_static.h"
#include "model/user/user_item.h"
#include "utils/velto_menu.h"

PlaceItem::PlaceItem() = default;
PlaceItem::~PlaceItem() = default;

bool PlaceItem::InitWithUserItem(UserItem* item, engine::Ref* target,
                                 engine::MemberHandler<PlaceItem> callback) {
    engine::Node::init();
    user_item_ = item;
    item_static_ = item ? engine::as<ItemStatic>(item->static_data()) : nullptr;
    target_ = target;
    callback_ = callback;
    // SetMenu and the content size are both taken from the sprite, so the sprite has to exist
    // first.
    SetSprite();
    SetMenu();
    setContentSize(sprite_->getContentSize());
    // With the anchor at the lower left, the static position is that of the picture's corner, not
    // its centre.
    setAnchorPoint(engine::Point(0, 0));
    if (item_static_)
        setPosition(engine::Point(static_cast<float>(item_static_->position_x()),
                                  static_cast<float>(item_static_->position_y())));
    return true;
}

void PlaceItem::SetSprite() {
    const char* name = user_item_ ? user_item_->GetImageName() : nullptr;
    sprite_ = name ? engine::Sprite::create(name) : nullptr;
    if (!sprite_) {
        engine::messageBox(engine::formatString("image not found(%s)", name ? name : ""),
                           kMissingPictureTitle);
        // The item is built all the same, with nothing to see or touch.
        sprite_ = engine::Sprite::create();
    }
    sprite_->setAnchorPoint(engine::Point(0, 0));
    sprite_->setPosition(engine::Point(0, 0));
    addChild(sprite_, kSpriteZ, kSpriteTag);
}

void PlaceItem::SetMenu() {
    menu_item_ = engine::MenuItem::create(this, engine::objectHandler(&PlaceItem::OnMenuClicked));
    // Size, anchor and position are copied from the sprite, so the touch area covers exactly the
    // picture; the empty fallback sprite leaves none.
    menu_item_->setContentSize(sprite_->getContentSize());
    menu_item_->setAnchorPoint(sprite_->getAnchorPoint());
    menu_item_->setPosition(sprite_->getPosition());
    menu_ = VeltoMenu::create(kTouchPriority, menu_item_);
    menu_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu_->setPosition(engine::Point(0, 0));
    addChild(menu_, kMenuZ, kMenuTag);
}

void PlaceItem::OnMenuClicked(engine::Ref*) {
    // One tap, one selection: the item is off until the gate has answered.
    menu_item_->setEnabled(false);
    schedule(engine::floatHandler(&PlaceItem::SetMenuEnabledNextRunLoop));
}

void PlaceItem::SetMenuEnabledNextRunLoop(float) {
    // A scheduled handler repeats every frame, so it takes itself off first and runs once per tap.
    unschedule(engine::floatHandler(&PlaceItem::SetMenuEnabledNextRunLoop));
    // The callback may remove this item from the place, and menu_item_ is still used after it.
    engine::RefPtr<PlaceItem> keep(this);
    const char* key = user_item_ ? user_item_->system_key() : nullptr;
    if (TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, key))
        engine::invoke(target_, callback_, this);
    // Reached whether or not the tutorial let the tap through, so a refused item can be tapped
    // again.
    menu_item_->setEnabled(true);
}
