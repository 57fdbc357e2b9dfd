#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Menu;
}

// A touch-eating area for any layer: an engine menu (at the menu priority,
// swallowing) at (0, 0) holding one enabled empty item of that size, anchor
// and position, so it claims and swallows every touch that falls on the
// item. The menu comes with one reference that the caller owns.
engine::Menu* MakeBlockMenu(const engine::Size& size, const engine::Point& anchor,
                            const engine::Point& position);
