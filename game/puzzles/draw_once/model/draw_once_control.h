#pragma once

namespace puzzle_draw_once {

// The stroke state the play layer hands to the manager.
enum typeDrawOnceControl {
    kControlNone = 0,
    kControlBegan = 1,
    kControlMoving = 2,
    kControlEnded = 3,
};

}  // namespace puzzle_draw_once
