/*
 * Builds the common top part of a full-screen page and hands back the pieces a page may want to
 * adjust. Everything is placed from the window's top edge and the height of the top picture, so
 * that picture is made before the title and the button. The nodes belong to the page's tree; the
 * returned pointers hold no reference and are good only as long as the page keeps those children.
 */
#include "views/main/place/entity/place_page_head.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/engine_scene_util.h"
#include "utils/velto_block_layer.h"

namespace place_page_head {

namespace {

const char* const kTitleFont = "Helvetica-Bold";
constexpr float kTitleSize = 30;
constexpr float kTitleWidth = 400;
constexpr float kTitleX = 50;
// The title box is this much lower than the top picture, and its centre
// this much under the picture's.
constexpr float kTitleInset = 12;
constexpr float kTitleDrop = 6;
constexpr float kMargin = 14;

}  // namespace

Head Put(engine::Node* page, const char* top_image, const char* title, engine::Ref* target,
         engine::ObjectHandler handler) {
    Head head;
    const engine::Size win = engine::Director::shared().getWinSize();
    // Covers the place; its menu eats the touches, the page's own buttons
    // (registered later at the same priority) come first.
    auto cover = engine::RefPtr<VeltoBlockLayer>::adopt(new VeltoBlockLayer);
    cover->init(VeltoBlockLayer::kTypeCurtain);
    // The page takes its own reference here, so the cover outlives the local pointer.
    page->addChild(cover.get(), kCoverTag, kCoverTag);

    head.top = MakeSprite(top_image);
    head.top->setAnchorPoint(engine::Point(0, 1));
    head.top->setPosition(engine::Point(0, win.height));
    page->addChild(head.top, kTopTag, kTopTag);
    const float top_height = head.top->getContentSize().height;

    // A top picture 100 high gives a title box of 400 x 88 whose centre is 50 + 6 = 56 below the
    // window's top. The max keeps the height from going negative when the picture is lower than
    // 12.
    engine::LabelTTF* label = engine::LabelTTF::create(
        title, kTitleFont, kTitleSize, engine::Size(kTitleWidth, std::max(0.0f, top_height - kTitleInset)),
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(engine::Point(kTitleX, win.height - top_height / 2 - kTitleDrop));
    page->addChild(label, kTitleTag, kTitleTag);

    head.return_button = engine::MenuItemImage::create(kReturnImage, kReturnImage, target, handler);
    engine::Menu* menu = engine::Menu::create();
    // A missing picture leaves the page with an empty menu and a null return_button, so callers
    // check it before use.
    if (head.return_button) {
        head.return_button->setAnchorPoint(engine::Point(1, 0.5f));
        head.return_button->setPosition(engine::Point(win.width - kMargin, win.height - top_height / 2));
        head.return_button->setTag(kReturnTag);
        menu->addChild(head.return_button);
    }
    // At the origin the menu's space matches the page's, so the window coordinates given to the
    // button hold.
    menu->setPosition(engine::Point(0, 0));
    page->addChild(menu, kReturnTag, kReturnTag);
    return head;
}

}  // namespace place_page_head
