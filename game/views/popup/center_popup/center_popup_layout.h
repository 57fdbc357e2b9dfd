#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Types.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// The layout pieces the centred dialogs share. Positions are in the
// panel's own space (origin at its lower-left corner).
namespace center_popup {

constexpr const char* kCloseButtonImage = "common_button_close.png";
constexpr const char* kFont = "Helvetica";
constexpr float kMessageFontSize = 32;
constexpr float kChoiceCaptionSize = 28;
const engine::Color3B kTextColor(0, 0, 0);

// A sprite of the picture centred in the window, added to the popup; an
// empty sprite when the picture is missing, so the layout still stands.
engine::Sprite* AddPanel(engine::Node* popup, const char* image);
// The dialog's one menu (default priority, swallowing) at (0, 0) in the
// panel.
engine::Menu* AddMenu(engine::Node* panel);
// A choice item of the picture at the position (by its centre unless an
// anchor is given), added to the menu.
engine::MenuItemSprite* AddButton(engine::Menu* menu, const char* image, engine::Ref* target,
                                  engine::ObjectHandler handler, const engine::Point& position,
                                  const engine::Point& anchor = engine::Point(0.5f, 0.5f));
// A caption centred on the item, in the dialogs' font.
engine::LabelTTF* AddCaption(engine::Node* item, const char* text, float size, const engine::Color3B* color);

}  // namespace center_popup
