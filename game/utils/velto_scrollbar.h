#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// Which way a bar lies: 1 vertical, any other value horizontal (the scroll
// view uses 2).
enum VeltoScrollbarType {
    kVeltoScrollbarVertical = 1,
    kVeltoScrollbarHorizontal = 2,
};

// Which side of its view a bar sits on: 1 left (vertical) or top
// (horizontal); any other value right or bottom.
enum VeltoScrollbarAlignment {
    kVeltoScrollbarAlignLeftOrTop = 1,
    kVeltoScrollbarAlignRightOrBottom = 2,
};

// A three-piece scroll bar: two caps and a middle piece stretched between
// them, so the bar is never shorter than its caps.
class VeltoScrollbar : public engine::Node {
public:
    VeltoScrollbar();
    ~VeltoScrollbar() override;

    // Builds the pieces for the type. True.
    bool InitWithType(int type);
    void MakeVertial();
    void MakeHorizontal();

    void SetLength(float length);
    // Along the bar's axis, and across it.
    float GetLength() const;
    float GetThickness() const;
    // 0 to 255, on every piece.
    void SetOpacity(float value);

    int type() const { return type_; }
    float caps_length() const { return caps_length_; }
    engine::Sprite* top_piece() const { return top_; }
    engine::Sprite* middle_piece() const { return middle_; }
    engine::Sprite* bottom_piece() const { return bottom_; }

private:
    bool IsVertical() const { return type_ == kVeltoScrollbarVertical; }
    // A piece of the picture (an empty sprite when it is missing), anchored
    // at its lower-left corner, added to the bar.
    engine::Sprite* AddPiece(const char* image);

    // Children of the bar.
    engine::Sprite* top_ = nullptr;
    engine::Sprite* middle_ = nullptr;
    engine::Sprite* bottom_ = nullptr;
    float caps_length_ = 0;
    float middle_length_ = 0;
    int type_ = kVeltoScrollbarVertical;
};
