#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

class TouchUtil {
public:
    // The touch falls on the node's content, taken in the node's own space
    // (so scale and rotation count), all four edges included. False when
    // either is null.
    static bool isTouchForMe(const engine::Node* node, const engine::Touch* touch);
};
