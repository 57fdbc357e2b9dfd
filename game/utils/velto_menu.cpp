/*
 * Makes menus with a touch priority given by the caller: create drops null items and sets the menu
 * up, and registration with the touch dispatcher uses the stored priority.
 */
#include "utils/velto_menu.h"

#include <vector>

#include "engine/director/Director.h"

VeltoMenu::VeltoMenu(int priority) : priority_(priority) {}

VeltoMenu* VeltoMenu::create(int priority, std::initializer_list<engine::MenuItem*> items) {
    std::vector<engine::MenuItem*> list;
    for (engine::MenuItem* item : items)
        if (item) list.push_back(item);
    auto* menu = new VeltoMenu(priority);
    if (!menu->initWithItems(list)) {
        menu->release();
        return nullptr;
    }
    // The menu's own set-up chose the default priority.
    menu->setTouchPriority(priority);
    menu->autorelease();
    return menu;
}

void VeltoMenu::registerWithTouchDispatcher() {
    // priority_ is fixed at construction, so a later setTouchPriority does not change the value
    // passed here.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, priority_, true);
}
