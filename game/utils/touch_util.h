#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine
class PMAlphaMap;

class TouchUtil {
public:
    // The touch falls on the node's content, taken in the node's own space
    // (so scale and rotation count), all four edges included. False when
    // either is null.
    static bool isTouchForMe(const engine::Node* node, const engine::Touch* touch);
    // The touch falls on the node and on an opaque pixel of its mask (the
    // mask in pixels, top row first). False when any of them is null.
    static bool isTouchOnOpaquePixel(const engine::Node* node, const engine::Touch* touch, const PMAlphaMap* mask);
};
