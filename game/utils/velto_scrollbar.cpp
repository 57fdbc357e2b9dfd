/*
 * Builds a bar from two fixed caps and a middle piece, and changes its length by scaling only the
 * middle and moving the far cap. InitWithType has to run first, since it makes the pieces and
 * measures the lengths that SetLength works from. The bar's content size is kept in step with the
 * pieces and is what GetLength and GetThickness read.
 */
#include "utils/velto_scrollbar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

VeltoScrollbar::VeltoScrollbar() = default;
VeltoScrollbar::~VeltoScrollbar() = default;

bool VeltoScrollbar::InitWithType(int type) {
    init();
    // Stored before the choice below, because IsVertical() reads it.
    type_ = type;
    if (IsVertical())
        MakeVertial();
    else
        MakeHorizontal();
    return true;
}

engine::Sprite* VeltoScrollbar::AddPiece(const char* image) {
    engine::Sprite* piece = engine::Sprite::create(image);
    if (!piece) piece = engine::Sprite::create();
    piece->setAnchorPoint(engine::Point(0, 0));
    addChild(piece);
    return piece;
}

void VeltoScrollbar::MakeVertial() {
    bottom_ = AddPiece("scroll_bar_bottom.png");
    middle_ = AddPiece("scroll_bar_middle.png");
    top_ = AddPiece("scroll_bar_top.png");
    const engine::Size bottom = bottom_->getContentSize();
    middle_length_ = middle_->getContentSize().height;
    caps_length_ = bottom.height + top_->getContentSize().height;
    bottom_->setPosition(engine::Point(0, 0));
    middle_->setPosition(engine::Point(0, bottom.height));
    // The pieces are stacked upwards without gaps: with a bottom cap of 10 and a middle of 5, the
    // top cap starts at 15.
    top_->setPosition(engine::Point(0, bottom.height + middle_length_));
    setContentSize(engine::Size(bottom.width, middle_length_ + caps_length_));
}

// The same layout turned on its side: bottom_ is the left cap and top_ the right one.
void VeltoScrollbar::MakeHorizontal() {
    bottom_ = AddPiece("scroll_bar_bottom_horizon.png");
    middle_ = AddPiece("scroll_bar_middle_horizon.png");
    top_ = AddPiece("scroll_bar_top_horizon.png");
    const engine::Size bottom = bottom_->getContentSize();
    middle_length_ = middle_->getContentSize().width;
    caps_length_ = bottom.width + top_->getContentSize().width;
    bottom_->setPosition(engine::Point(0, 0));
    middle_->setPosition(engine::Point(bottom.width, 0));
    top_->setPosition(engine::Point(bottom.width + middle_length_, 0));
    setContentSize(engine::Size(middle_length_ + caps_length_, bottom.height));
}

void VeltoScrollbar::SetLength(float length) {
    // What is left for the middle once the caps have their share. With caps of 20 in all and a
    // middle of 5, length 70 gives a stretch of 50 and a scale of 10; length 12 gives 0 for both,
    // and the bar stays 20 long. A middle without length also gets scale 0, which avoids dividing
    // by zero.
    const float stretch = std::max(length, caps_length_) - caps_length_;
    const float scale = stretch > 0 && middle_length_ > 0 ? stretch / middle_length_ : 0;
    const engine::Size size = getContentSize();
    if (IsVertical()) {
        middle_->setScaleY(scale);
        // Scaling the middle does not move its neighbour, so the cap is put at the middle's new
        // end.
        top_->setPosition(engine::Point(top_->getPositionX(), middle_->getPositionY() + stretch));
        setContentSize(engine::Size(size.width, caps_length_ + stretch));
    } else {
        middle_->setScaleX(scale);
        top_->setPosition(engine::Point(middle_->getPositionX() + stretch, top_->getPositionY()));
        setContentSize(engine::Size(caps_length_ + stretch, size.height));
    }
}

float VeltoScrollbar::GetLength() const {
    return IsVertical() ? getContentSize().height : getContentSize().width;
}

float VeltoScrollbar::GetThickness() const {
    return IsVertical() ? getContentSize().width : getContentSize().height;
}

void VeltoScrollbar::SetOpacity(float value) {
    // Limited before the cast, as converting a float outside the byte's range is undefined; 300
    // becomes 255 and 127.9 becomes 127.
    const auto opacity = static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, value)));
    for (engine::Sprite* piece : {top_, middle_, bottom_})
        if (piece) piece->setOpacity(opacity);
}
