/*
 * Creates the shared parts of the centred dialogs, nested as popup, panel, menu, item and caption.
 * Each function attaches its part to the parent it is given and returns a pointer the dialog may
 * keep without owning it.
 */
#include "views/popup/center_popup/center_popup_layout.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/engine_scene_util.h"

namespace center_popup {

engine::Sprite* AddPanel(engine::Node* popup, const char* image) {
    engine::Sprite* panel = engine::Sprite::create(image);
    if (!panel) panel = engine::Sprite::create();
    const engine::Size win = engine::Director::shared().getWinSize();
    // The sprite is placed by its centre: a 640 by 960 window puts it at (320, 480).
    panel->setPosition(engine::Point(win.width / 2, win.height / 2));
    popup->addChild(panel);
    return panel;
}

engine::Menu* AddMenu(engine::Node* panel) {
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the panel's origin, item positions can be read directly as panel positions.
    menu->setPosition(engine::Point(0, 0));
    panel->addChild(menu);
    return menu;
}

engine::MenuItemSprite* AddButton(engine::Menu* menu, const char* image, engine::Ref* target,
                                  engine::ObjectHandler handler, const engine::Point& position,
                                  const engine::Point& anchor) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(image, target, handler);
    if (!item) return nullptr;
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    menu->addChild(item);
    // Drops the reference held since creation. It must follow addChild, whose own reference then
    // keeps the returned item alive.
    item->release();
    return item;
}

engine::LabelTTF* AddCaption(engine::Node* item, const char* text, float size, const engine::Color3B* color) {
    if (!item) return nullptr;
    engine::LabelTTF* label = MakeButtonLabel(nullptr, item, text, kFont, size);
    if (color) label->setColor(*color);
    return label;
}

}  // namespace center_popup
