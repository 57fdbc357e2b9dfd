/*
 * Builds and rearranges the nodes of a help popup. Build must run first: it stores the owner,
 * window size and sprites that MakeDescLabel and ShowLongText read later. MakeDescLabel wraps the
 * text label in a new scroll view each time it is called, and ShowLongText turns the priced offer
 * into the full answer by reusing the background, menu, text sprite and label. The scroll view is
 * a child of the popup, not of the text sprite, so its place is worked out in popup coordinates.
 */
#include "views/puzzle_ui/entity/popups/puzzle_help_layout.h"

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "utils/engine_scene_util.h"
#include "utils/scroll_view.h"
#include "utils/velto_block_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

// Taken from the panel's top right corner to the button's lower right corner, so the button's foot
// is 40 below the panel's top edge.
const engine::Point kCloseInset(20, 40);
constexpr float kActionGap = 20;
constexpr float kShortTextGap = 20;
constexpr float kLongTextGap = 8;
// A multiple of the text sprite's height, counted from its foot. For a sprite 200 tall the row's
// middle is 260 up, which is 60 above the sprite's top.
constexpr float kPriceRowShare = 1.3f;
constexpr float kPriceGap = 20;
// The text box leaves this much of the panel's height free.
constexpr float kTextBoxMargin = 40;
const engine::Color3B kPriceColour(60, 40, 20);

engine::MenuItemSprite* AddItem(engine::Menu* menu, const char* image, engine::Ref* target,
                                engine::ObjectHandler handler, const engine::Point& anchor,
                                const engine::Point& position) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(image, target, handler);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    menu->addChild(item);
    // The menu holds the item now, so the returned pointer is good only while the item stays in
    // the menu.
    item->release();
    return item;
}

}  // namespace

float PuzzleHelpLayout::TextBase() {
    engine::Texture2D* button = engine::TextureCache::shared().addImage(kDecisionButtonImage);
    // A button picture 80 tall gives 70 + 40 = 110. Without the picture the base is just 70.
    return kButtonY + (button ? button->contentSize().height / 2 : 0);
}

void PuzzleHelpLayout::Build(engine::Node* owner, engine::Ref* target, const char* action_caption,
                             engine::ObjectHandler action, engine::ObjectHandler close,
                             const char* price_text, int price) {
    popup = owner;
    win_size = puzzle_ui::WinSize();
    auto* block = new VeltoBlockLayer;
    block->init(VeltoBlockLayer::kTypeDim);
    // Added before the background, so that the dimming lies beneath the panel.
    popup->addChild(block);
    block->release();

    background = puzzle_ui::MakeSprite(kBackgroundImage);
    background->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background->setPosition(engine::Point(win_size.width / 2, win_size.height / 2));
    popup->addChild(background);
    const engine::Size panel = background->getContentSize();

    menu = engine::Menu::create();
    menu->setPosition(engine::Point(0, 0));
    background->addChild(menu);
    close_item = AddItem(menu, kCloseImage, target, close, engine::Point(1, 0),
                         engine::Point(panel.width - kCloseInset.x, panel.height - kCloseInset.y));
    action_item = AddItem(menu, kActionImage, target, action, engine::Point(0, 0.5f),
                          engine::Point(panel.width / 2 + kActionGap, kButtonY));
    MakeButtonLabel(nullptr, action_item, action_caption, "Helvetica-Bold", kFontSize);

    const float base = TextBase();
    text_sprite = puzzle_ui::MakeSprite(kShortTextImage);
    text_sprite->setAnchorPoint(engine::Point(0.5f, 0));
    text_sprite->setPosition(engine::Point(panel.width / 2, base + kShortTextGap));
    background->addChild(text_sprite);
    // Needs win_size, background and popup, all set above, to place the scroll view.
    desc_label = MakeDescLabel(nullptr, text_sprite, price_text);

    // Both points are in panel coordinates, as the text sprite and the price row are both children
    // of the background.
    const float row_y = text_sprite->getPositionY() + text_sprite->getContentSize().height * kPriceRowShare;
    cash_back = puzzle_ui::MakeSprite(kCashBackImage);
    cash_back->setAnchorPoint(engine::Point(1, 0.5f));
    cash_back->setPosition(engine::Point(win_size.width / 2 - kPriceGap, row_y));
    engine::Sprite* icon = puzzle_ui::MakeSprite(kCashIconImage);
    icon->setPosition(
        engine::Point(cash_back->getContentSize().width / 2, cash_back->getContentSize().height / 2));
    cash_back->addChild(icon);
    background->addChild(cash_back);
    cost_label = engine::LabelTTF::create("X " + std::to_string(price), "Helvetica-Bold", kFontSize);
    cost_label->setColor(kPriceColour);
    cost_label->setAnchorPoint(engine::Point(0, 0.5f));
    cost_label->setPosition(engine::Point(win_size.width / 2 + kPriceGap, row_y));
    background->addChild(cost_label);
}

// Sizes the label first, then replaces the scroll view and makes the label its container. A label
// passed in is restyled and moved over, and the same pointer comes back; a new one belongs to the
// scroll view once this returns.
engine::LabelTTF* PuzzleHelpLayout::MakeDescLabel(engine::LabelTTF* label, engine::Sprite* sprite,
                                                  const char* text) {
    const engine::Size sprite_size = sprite->getContentSize();
    const engine::Size box(sprite_size.width, sprite_size.height - kTextBoxMargin);
    // The old box is the label's only owner once it goes.
    engine::RefPtr<engine::LabelTTF> keep(label);
    if (!label) label = engine::LabelTTF::create("", "Helvetica", kFontSize);
    label->setString(text ? text : "");
    label->setFontName("Helvetica");
    label->setFontSize(kFontSize);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    // Height 0 lets the label grow to fit its wrapped text, so its real height can be measured.
    // With a box 260 tall, a text of 120 is given the whole box and sits centred in it, while a
    // text of 400 keeps its height and scrolls.
    label->setDimensions(engine::Size(sprite_size.width, 0));
    if (label->getContentSize().height < box.height) label->setDimensions(box);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(0, 0));

    if (scroll_view) scroll_view->removeFromParentAndCleanup(true);
    scroll_view = engine::RefPtr<ScrollView>::adopt(new ScrollView);
    scroll_view->initWithViewSize(box, nullptr);
    scroll_view->setDirection(kScrollViewDirectionVertical);
    // The sprite's lower-left corner on the screen.
    const float panel_height = background ? background->getContentSize().height : 0;
    // The panel is centred in the window, so its foot is at half the height left over. With a
    // window 960 tall, a panel 600 tall and the sprite at 110, y is 110 + 180 = 290. The x assumes
    // that the sprite is centred too.
    scroll_view->setPosition(engine::Point((win_size.width - sprite_size.width) * 0.5f,
                                           sprite->getPositionY() + (win_size.height - panel_height) * 0.5f));
    // A node can have only one parent, so the label must leave the old container before it enters
    // the new one. It goes without cleanup because it is used again.
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    scroll_view->setContainer(label);
    scroll_view->setScrollbar(true);
    scroll_view->setScrollbarAlignment(kVeltoScrollbarAlignRightOrBottom);
    scroll_view->setLockScrollInsetForFit(true);
    scroll_view->setBounceable(true);
    scroll_view->updateInset();
    // The lowest offset pushes a tall text down, so that its first lines show.
    scroll_view->setContentOffset(engine::Point(0, scroll_view->minContainerOffset().y), false);
    popup->addChild(scroll_view.get());
    return label;
}

void PuzzleHelpLayout::ShowLongText(engine::Ref* target, engine::ObjectHandler confirm,
                                    const char* confirm_caption, const char* text, const char* picture) {
    const engine::Size panel = background->getContentSize();
    if (cash_back) cash_back->removeFromParentAndCleanup(true);
    if (cost_label) cost_label->removeFromParentAndCleanup(true);
    // The removed nodes may be gone by now, so the pointers are cleared; the tests above then skip
    // them on another call.
    cash_back = nullptr;
    cost_label = nullptr;
    // Children placed for the old picture go before the sprite takes its new one. The scroll view
    // is not among them; MakeDescLabel replaces it.
    text_sprite->removeAllChildrenWithCleanup(true);
    puzzle_ui::SetSpriteImage(text_sprite, kLongTextImage);
    text_sprite->setAnchorPoint(engine::Point(0.5f, 0));
    // Placed again because the long panel sits closer to the buttons: 8 above the base instead of
    // 20.
    text_sprite->setPosition(engine::Point(panel.width / 2, TextBase() + kLongTextGap));
    hint_picture = nullptr;
    if (picture) {
        hint_picture = puzzle_ui::MakeSprite(picture);
        hint_picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
        hint_picture->setPosition(
            engine::Point(text_sprite->getContentSize().width / 2, text_sprite->getContentSize().height / 2));
        text_sprite->addChild(hint_picture);
    }
    // Called after the picture swap, since the box is cut from the sprite's new size. The existing
    // label is passed back in and used again.
    desc_label = MakeDescLabel(desc_label, text_sprite, picture ? "" : text);

    if (action_item) action_item->removeFromParentAndCleanup(true);
    action_item = nullptr;
    confirm_item = AddItem(menu, kConfirmImage, target, confirm, engine::Point(0.5f, 0.5f),
                           engine::Point(panel.width / 2, kButtonY));
    MakeButtonLabel(nullptr, confirm_item, confirm_caption, "Helvetica-Bold", kFontSize);
}
