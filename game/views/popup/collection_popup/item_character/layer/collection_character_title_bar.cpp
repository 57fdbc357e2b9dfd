/*
 * Builds the strip across the window's top in two steps. MakeTitleBar returns the bar with its
 * icon and label, and AddReturnButton then puts a menu into a bar it is given, so each caller can
 * supply its own target and callback. Fixed distances are divided by the director's content scale
 * factor, while sizes read from sprites are used as they are.
 */
#include "views/popup/collection_popup/item_character/layer/collection_character_title_bar.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/engine_scene_util.h"
#include "views/popup/center_popup/localized_text.h"

namespace collection_character {

namespace {

const char* const kTitleFrame = "c_collection_title_bg.png";
const char* const kTitleIconFrame = "c_collection_title_icon.png";
const char* const kReturnImage = "common_button_return.png";
const char* const kFont = "Helvetica-Bold";
constexpr float kFontSize = 30;
const engine::Color3B kTitleColor(255, 255, 255);
// Like kFontSize, these are divided by ScaleFactor() where they are used: at a factor of 2, 52
// becomes 26.
constexpr float kIconLeft = 52;
constexpr float kIconRise = 8;
constexpr float kTitleGap = 14;
constexpr float kTitleDrop = 30;
constexpr float kReturnMargin = 14;

// Falls back to 1 so that the divisions by it stay defined.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

// An empty sprite stands in for a frame that can't be found, so the layout below can use the
// result without a null check.
engine::Sprite* FrameOrEmpty(const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

engine::Sprite* MakeTitleBar() {
    const float s = ScaleFactor();
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* bar = FrameOrEmpty(kTitleFrame);
    const engine::Size size = bar->getContentSize();
    bar->setPosition(engine::Point(win.width / 2, win.height - size.height / 2));

    engine::Sprite* icon = FrameOrEmpty(kTitleIconFrame);
    const engine::Size icon_size = icon->getContentSize();
    icon->setPosition(engine::Point(kIconLeft / s + icon_size.width / 2, size.height / 2 + kIconRise / s));
    bar->addChild(icon);

    engine::LabelTTF* label =
        engine::LabelTTF::create(center_popup::LocalizedText("collection_item_character"), kFont, kFontSize / s);
    label->setColor(kTitleColor);
    label->setAnchorPoint(engine::Point(0, 1));
    // The icon is placed by its centre, so adding its whole width leaves half an icon width plus
    // the gap between the two. With a factor of 2, an icon 40 wide has its centre at 46 and its
    // right edge at 66, and the text starts at 93.
    label->setPosition(
        engine::Point(icon->getPositionX() + icon_size.width + kTitleGap / s, size.height - kTitleDrop / s));
    bar->addChild(label);
    return bar;
}

void AddReturnButton(engine::Sprite* bar, engine::Ref* target, engine::ObjectHandler callback) {
    if (!bar) return;
    const float s = ScaleFactor();
    const engine::Size size = bar->getContentSize();
    engine::MenuItemSprite* item = MakeMenuItemSprite(kReturnImage, target, callback);
    item->setAnchorPoint(engine::Point(1, 1));
    item->setPosition(engine::Point(size.width - kReturnMargin / s, size.height - kReturnMargin / s));
    engine::Menu* menu = engine::Menu::create(item);
    // Gives back the reference that came with the item, after the menu has taken it in.
    item->release();
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu->setPosition(engine::Point(0, 0));
    bar->addChild(menu);
}

}  // namespace collection_character
