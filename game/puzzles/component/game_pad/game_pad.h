#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "puzzles/component/game_pad/game_pad_button.h"

// The on-screen four-way pad of the maze and box-pushing puzzles. The kind
// makes it (InitBoxType), adds it to its view and hands it to the frame
// (PuzzleRootLayer::set_game_pad), which switches it with its controls; a
// new pad takes no touches until then. The kind polls it every frame.
class GamePad : public engine::Node {
public:
    static constexpr const char* kLeftImage = "game_pad_button_left.png";
    static constexpr const char* kRightImage = "game_pad_button_right.png";
    static constexpr const char* kUpImage = "game_pad_button_up.png";
    static constexpr const char* kDownImage = "game_pad_button_down.png";
    // The buttons' distance from the box's edges.
    static constexpr float kEdgeMargin = 6;

    GamePad();
    ~GamePad() override;

    // The four buttons, tagged 0 to 3, added in that order.
    void MakeButtons();
    // The buttons in a box of that size: left and right at mid height, up
    // and down at mid width, each 6 from its edge. True.
    bool InitBoxType(const engine::Size& size);
    void SetEnable(bool enable);
    // Held now; false for a value outside 0 to 3.
    bool IsOn(game_pad::tagButton button) const;
    // Pressed since the last poll and still held (consumes the press);
    // false for a value outside 0 to 3.
    bool IsTriggered(game_pad::tagButton button);
    void SetOpacity(std::uint8_t opacity);

    GamePadButton* button(game_pad::tagButton button) const;

private:
    GamePadButton* MakeButton(const char* image, game_pad::tagButton tag);

    engine::RefPtr<GamePadButton> left_;
    engine::RefPtr<GamePadButton> right_;
    engine::RefPtr<GamePadButton> up_;
    engine::RefPtr<GamePadButton> down_;
};
