/*
 * Builds the parts of a settings-style panel as engine nodes. AddPanel comes first, since the
 * other functions take its panel and work out their places from its content size. Each part is
 * handed to its parent node, which owns it from then on, so the returned pointers are borrowed.
 * MakeSeparator is the exception: its line still has to be added by the caller.
 */
#include "views/popup/setting_popup/setting_panel.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/block_menu.h"
#include "utils/engine_scene_util.h"
#include "views/popup/center_popup/localized_text.h"

namespace setting_panel {

engine::Sprite* AddPanel(engine::Node* popup, int z_order, int block_z_order) {
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* panel = engine::Sprite::create(kPanelFile);
    // A picture that can't be loaded gives an empty sprite, so the code below and the callers need
    // no null test.
    if (!panel) panel = engine::Sprite::create();
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(engine::Point(win.width * 0.5f, win.height * 0.5f));
    popup->addChild(panel, z_order, z_order);
    engine::Menu* block = MakeBlockMenu(panel->getContentSize(), engine::Point(0, 0), engine::Point(0, 0));
    panel->addChild(block, block_z_order, block_z_order);
    // Drops the maker's reference; the panel now holds the block.
    block->release();
    return panel;
}

void AddHeader(engine::Sprite* panel, const char* file, const engine::Point& at, int z_order) {
    engine::Sprite* header = engine::Sprite::create(file);
    if (!header) return;
    header->setAnchorPoint(engine::Point(0, 0));
    header->setPosition(at);
    panel->addChild(header, z_order, z_order);
}

float RowTop(const engine::Sprite* panel, int index) {
    // Measured down from the top: row 0 starts 126 below it and row 2 starts 126 + 2 * 104 = 334
    // below it.
    return panel->getContentSize().height - kFirstRowDrop - static_cast<float>(index) * kRowStep;
}

engine::Sprite* MakeSeparator(const engine::Sprite* panel, float row_top) {
    engine::Sprite* line = engine::Sprite::create(kSeparatorFile);
    if (!line) line = engine::Sprite::create();
    line->setAnchorPoint(engine::Point(0.5f, 1));
    // The anchor is the line's top middle, so it hangs from the row's foot, 98 below row_top. That
    // leaves 6 pixels before the next row starts.
    line->setPosition(
        engine::Point(panel->getContentSize().width * 0.5f + kSeparatorShift, row_top - kRowHeight));
    return line;
}

engine::MenuItemSprite* AddButton(engine::Sprite* panel, const char* file, const char* text_key,
                                  engine::Ref* target, engine::ObjectHandler callback,
                                  const engine::Point& at, int z_order) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(file, target, callback);
    item->setAnchorPoint(engine::Point(0.5f, 0));
    item->setPosition(at);
    // The label's box is the size of the button picture and its text is centred both ways, so the
    // label itself can sit at the button's corner.
    engine::LabelTTF* label = engine::LabelTTF::create(
        center_popup::LocalizedText(text_key), kFont, kButtonFontSize, item->getContentSize(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(0, 0));
    item->addChild(label);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // With the menu at the panel's origin, the button's position reads as panel coordinates.
    menu->setPosition(engine::Point(0, 0));
    panel->addChild(menu, z_order, z_order);
    item->release();
    return item;
}

engine::MenuItemSprite* AddCloseButton(engine::Sprite* panel, engine::Ref* target,
                                       engine::ObjectHandler callback, int z_order) {
    return AddButton(panel, kCloseFile, "close", target, callback,
                     engine::Point(panel->getContentSize().width * 0.5f, kCloseButtonY), z_order);
}

}  // namespace setting_panel
