#pragma once

namespace engine {
class Node;
}

class CenterPopAOneType;

namespace puzzle_shortage_notice {

// The not-enough-ink notice ("shortage_ink", one button) over the hint or
// show-answer popup: outside the scene's popup stack, closable by the back
// key, and keeping touches off the popup beneath it.
CenterPopAOneType* Show(engine::Node* over);

}  // namespace puzzle_shortage_notice
