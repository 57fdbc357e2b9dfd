#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// The panel, close button and row look the settings popup and the in-place
// menu share. Positions are in the panel's own coordinates.
namespace setting_panel {

constexpr const char* kPanelFile = "setting_01.png";
constexpr const char* kSeparatorFile = "setting_03.png";
constexpr const char* kCloseFile = "setting_07.png";
constexpr const char* kFont = "Helvetica-Bold";
constexpr float kButtonFontSize = 32;
// Rows hang from the panel's top, 104 pixels apart, 98 tall.
constexpr float kFirstRowDrop = 126;
constexpr float kRowStep = 104;
constexpr float kRowHeight = 98;
// Separators stand a little left of the middle.
constexpr float kSeparatorShift = -4;
constexpr float kCloseButtonY = 40;

// The panel centred in the window, added to the popup (z-order and tag
// alike), with a touch-eating block menu of its size under everything else
// on it, so taps on its empty parts go nowhere.
engine::Sprite* AddPanel(engine::Node* popup, int z_order, int block_z_order);
// A header picture on the panel, by its lower-left corner.
void AddHeader(engine::Sprite* panel, const char* file, const engine::Point& at, int z_order);
// The top of row `index` below the panel's top.
float RowTop(const engine::Sprite* panel, int index);
// The line under a row whose top is at row_top (autoreleased, not added).
engine::Sprite* MakeSeparator(const engine::Sprite* panel, float row_top);
// A labelled picture button in a menu of its own, added to the panel
// (z-order and tag alike); the button's middle bottom at `at`.
engine::MenuItemSprite* AddButton(engine::Sprite* panel, const char* file, const char* text_key,
                                  engine::Ref* target, engine::ObjectHandler callback,
                                  const engine::Point& at, int z_order);
// The close button at the panel's foot.
engine::MenuItemSprite* AddCloseButton(engine::Sprite* panel, engine::Ref* target,
                                       engine::ObjectHandler callback, int z_order);

}  // namespace setting_panel
