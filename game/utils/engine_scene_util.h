#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Node;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace engine

// Scene helpers over nodes, menu items and labels.

// The point (world space) taken into the node's space lies in
// [0, width) x [0, height): left and bottom edges inside, right and top
// edges outside. False for a null node.
bool IsLocatedInNode(const engine::Point& point, const engine::Node* node);
// IsLocatedInNode of the touch's location; false for a null touch.
bool IsTouchedInNode(const engine::Touch* touch, const engine::Node* node);

// A menu item over three sprites of the picture file (normal, selected,
// disabled), each flipped as asked; the selected and disabled ones are
// tinted grey. A tap calls selector on target with the item as sender. The
// item comes with one reference that the caller owns (it is not
// autoreleased). A missing picture leaves the item without a look.
engine::MenuItemSprite* MakeMenuItemSprite(const char* image, engine::Ref* target,
                                           engine::ObjectHandler selector);
engine::MenuItemSprite* MakeMenuItemSprite(const char* image, engine::Ref* target,
                                           engine::ObjectHandler selector, bool flipX, bool flipY);
// The same from a sprite frame.
engine::MenuItemSprite* MakeMenuItemSprite(engine::SpriteFrame* frame, engine::Ref* target,
                                           engine::ObjectHandler selector, bool flipX, bool flipY);

// A caption centred on the item: when label is null a new autoreleased TTF
// label is made; the label shows text in "Helvetica" 40, anchored at its
// centre, at the centre of the item's own space, as the item's child. The
// second form makes a new label the same way (its label argument is not
// passed on) and then sets the font name and size.
engine::LabelTTF* MakeButtonLabel(engine::LabelTTF* label, engine::Node* item, const char* text);
engine::LabelTTF* MakeButtonLabel(engine::LabelTTF* label, engine::Node* item, const char* text,
                                  const char* font, float size);

// An autoreleased sprite of the picture file; when the file cannot be read,
// an empty sprite and the logged line "image not found(<name>)", so a
// screen's layout goes on without the picture.
engine::Sprite* MakeSprite(const char* image);
