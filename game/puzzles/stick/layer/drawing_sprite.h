#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class SticksManager;

// A picture-less container at (0, 0) holding one sprite of its image per
// box, stick or stick outline drawn, laid out on the 5 x 5 boxes of the
// matchsticks' background (its area's lower-left corner at (70, 120)).
class DrawingSprite : public engine::Sprite {
public:
    static constexpr float kLeft = 70;
    static constexpr float kBottom = 120;

    static DrawingSprite* create();

    // The image each drawn sprite shows and the area the boxes fill.
    void Init(const std::string& image_name, const engine::Size& area, SticksManager* model);

    void drawBox(int column, int row);
    // The sticks of the entry (row from the top, column from the left), one
    // sprite per bit.
    void drawStick(int row, int column, int bits);
    void drawBackStick(int row, int column, int bits);

    float getStickPositionX(int column) const;
    float getStickPositionY(int row) const;
    float getBoxPositionX(int column) const;
    float getBoxPositionY(int row) const;

private:
    void DrawBits(int row, int column, int bits);
    void drawXX(int row, int column);
    void drawXY(int row, int column);
    void drawYX(int row, int column);
    void drawYY(int row, int column);
    engine::Sprite* Add(const engine::Point& at, float rotation);

    std::string image_name_;
    engine::Size area_;
    SticksManager* model_ = nullptr;
};
