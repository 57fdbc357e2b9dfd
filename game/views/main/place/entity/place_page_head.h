#pragma once

#include "engine/base/Callback.h"

namespace engine {
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// The head of a full-screen page over the place screen (the bag, the
// notebook): a curtain over the place, the top bar with the page's title at
// its left and the return button at its right, each child at the z-order of
// its tag.
namespace place_page_head {

constexpr int kCoverTag = 1;
constexpr int kTopTag = 2;
constexpr int kTitleTag = 3;
constexpr int kReturnTag = 4;
constexpr const char* kReturnImage = "common_button_return.png";

struct Head {
    engine::Sprite* top = nullptr;
    // Null when its picture is missing.
    engine::MenuItemImage* return_button = nullptr;
};

// Puts the head on the page; the return button calls handler on target.
Head Put(engine::Node* page, const char* top_image, const char* title, engine::Ref* target,
         engine::ObjectHandler handler);

}  // namespace place_page_head
