#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The rules of the cross-buttons puzzle, apart from its view: a grid of lit
// and unlit buttons, numbered from 0 row by row from the top left (button i
// in column i mod width, row i div width). Pressing a button switches it
// and its up to four direct neighbours; nothing wraps around an edge.
// Solved when no button is lit (an empty grid counts as solved).
class TouchBlockModel {
public:
    // Reads "blocks" (a braced list, non-zero for lit; its length is the
    // button count), "blocks_width", "blocks_height" (layout only) and
    // "asset_name". No buttons or a width below 1 is the failed check and
    // leaves an empty grid; a missing asset name is the failed check too
    // (the grid plays without pictures). False when the grid is empty for
    // bad data.
    bool Parse(const engine::Dictionary* args, const char* source_path);

    // The buttons a press on `index` switches, in the order they switch:
    // below, above, right, left, itself; only those on the grid.
    std::vector<int> CrossOf(int index) const;
    // Switches the cross of `index`; answers what it switched (nothing for
    // a button off the grid).
    std::vector<int> Press(int index);
    // Switches one button; numbers off the grid are ignored.
    void SwitchState(int index);
    void SetState(int index, bool lit);
    bool IsSolved() const;
    // The starting states again.
    void Reset();
    // The shown answer: every button unlit.
    void ShowAnswer();

    bool state(int index) const;
    const std::vector<bool>& states() const { return states_; }
    const std::vector<bool>& initial_states() const { return initial_states_; }
    int block_count() const { return static_cast<int>(states_.size()); }
    int blocks_width() const { return width_; }
    int blocks_height() const { return height_; }
    const std::string& asset_name() const { return asset_name_; }

    // Where button i stands on the background (its centre), for buttons of
    // that size: 90 in from the left, rows counted down from the height.
    engine::Point ButtonPosition(int index, const engine::Size& button) const;
    static constexpr float kLeftMargin = 90;

private:
    std::vector<bool> states_;
    std::vector<bool> initial_states_;
    int width_ = 0;
    int height_ = 0;
    std::string asset_name_;
};
