/*
 * Hit tests for nodes and small factories for menu items, captions and sprites. The public
 * MakeMenuItemSprite forms differ only in where their three sprites come from; MakeItem then
 * flips, tints and assembles them. Picture names go through SpriteOfFile, which reports an
 * unusable name as null, so each caller decides what a missing picture means: menu items go
 * without that look, while MakeSprite logs it and falls back to an empty sprite.
 */
#include "utils/engine_scene_util.h"

#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"

namespace {

// The grey of the pressed and disabled looks.
constexpr engine::Color3B kDimmedTint(166, 166, 166);

engine::MenuItemSprite* MakeItem(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled,
                                 engine::Ref* target, engine::ObjectHandler selector, bool flipX,
                                 bool flipY) {
    // A look may be null when its picture or frame is missing; it is skipped here and passed on as
    // null.
    for (engine::Sprite* sprite : {normal, selected, disabled}) {
        if (!sprite) continue;
        sprite->setFlipX(flipX);
        sprite->setFlipY(flipY);
    }
    if (selected) selected->setColor(kDimmedTint);
    if (disabled) disabled->setColor(kDimmedTint);

    auto* item = new engine::MenuItemSprite();
    // A failed init still leaves the caller with nothing to release: the item is deleted here and
    // null is returned, so callers must be ready for null.
    if (!item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    return item;
}

engine::Sprite* SpriteOfFile(const char* image) {
    return image && image[0] ? engine::Sprite::create(image) : nullptr;
}

}  // namespace

bool IsLocatedInNode(const engine::Point& point, const engine::Node* node) {
    if (!node) return false;
    engine::Point local = node->convertToNodeSpace(point);
    const engine::Size& size = node->getContentSize();
    // The strict upper bounds keep two adjoining areas from both claiming a shared edge. For a 100
    // x 50 node, (0, 0) is inside, while (100, 20) and (20, 50) are outside.
    return local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height;
}

bool IsTouchedInNode(const engine::Touch* touch, const engine::Node* node) {
    return touch && IsLocatedInNode(touch->getLocation(), node);
}

engine::MenuItemSprite* MakeMenuItemSprite(const char* image, engine::Ref* target,
                                           engine::ObjectHandler selector) {
    return MakeMenuItemSprite(image, target, selector, false, false);
}

engine::MenuItemSprite* MakeMenuItemSprite(const char* image, engine::Ref* target,
                                           engine::ObjectHandler selector, bool flipX, bool flipY) {
    // Three separate sprites are needed: with one shared sprite, the grey tint of the pressed look
    // would also colour the normal look.
    return MakeItem(SpriteOfFile(image), SpriteOfFile(image), SpriteOfFile(image), target, selector, flipX,
                    flipY);
}

engine::MenuItemSprite* MakeMenuItemSprite(engine::SpriteFrame* frame, engine::Ref* target,
                                           engine::ObjectHandler selector, bool flipX, bool flipY) {
    // Makes a new sprite at each call, so the three looks can be tinted independently.
    auto sprite = [frame]() { return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr; };
    return MakeItem(sprite(), sprite(), sprite(), target, selector, flipX, flipY);
}

namespace {
constexpr float kButtonLabelSize = 40;
}  // namespace

engine::LabelTTF* MakeButtonLabel(engine::LabelTTF* label, engine::Node* item, const char* text) {
    if (!label) label = engine::LabelTTF::create("", "Helvetica", kButtonLabelSize);
    label->setString(text ? text : "");
    label->setFontName("Helvetica");
    label->setFontSize(kButtonLabelSize);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    if (item) {
        // The position is half the box's size, without its origin, because the label becomes a
        // child of the item: a 200 x 80 box puts it at (100, 40). Without an item the label is
        // returned unplaced and without a parent.
        engine::Rect box = item->boundingBox();
        label->setPosition(box.size.width / 2, box.size.height / 2);
        item->addChild(label);
    }
    return label;
}

engine::LabelTTF* MakeButtonLabel(engine::LabelTTF*, engine::Node* item, const char* text, const char* font,
                                  float size) {
    // The three-argument form has already placed the label by its centre, so changing the font and
    // size afterwards keeps it centred.
    engine::LabelTTF* label = MakeButtonLabel(nullptr, item, text);
    label->setFontName(font ? font : "Helvetica");
    label->setFontSize(size);
    return label;
}

engine::Sprite* MakeSprite(const char* image) {
    if (engine::Sprite* sprite = SpriteOfFile(image)) return sprite;
    engine::log("image not found(%s)", image ? image : "");
    return engine::Sprite::create();
}
