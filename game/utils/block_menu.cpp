/*
 * Wraps one empty menu item with the caller's geometry in a new menu, which is placed at the
 * origin so that it adds no offset to the item.
 */
#include "utils/block_menu.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"

engine::Menu* MakeBlockMenu(const engine::Size& size, const engine::Point& anchor,
                            const engine::Point& position) {
    engine::MenuItem* item = engine::MenuItem::create();
    item->setContentSize(size);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    auto* menu = new engine::Menu;
    menu->initWithItems({item});
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu->setPosition(engine::Point(0, 0));
    return menu;
}
