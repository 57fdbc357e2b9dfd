#pragma once

#include "engine/base/Callback.h"

namespace engine {
class Sprite;
}

// The title bar the character collection and the portrait pages share:
// the bar flush with the window's top edge, its icon and title, and the
// return button. Frames of "c_collection.plist".
namespace collection_character {

// The bar, not yet added anywhere (autoreleased), with its icon and title.
engine::Sprite* MakeTitleBar();
// The return button in the bar's top-right corner, calling callback on
// target.
void AddReturnButton(engine::Sprite* bar, engine::Ref* target, engine::ObjectHandler callback);

}  // namespace collection_character
