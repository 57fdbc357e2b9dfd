/*
 * Places one stretched picture between two points. Init and SetLine store the points and run
 * CalcLength, which derives angle, length and scale and then applies them to the child sprite, so
 * the picture follows each change at once.
 */
#include "puzzles/draw_once/node/draw_once_line_sprite.h"

#include <cmath>

#include "engine/scene/Sprite.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

DrawOnceLineSprite::DrawOnceLineSprite() = default;

DrawOnceLineSprite::~DrawOnceLineSprite() = default;

DrawOnceLineSprite* DrawOnceLineSprite::create(const engine::Point& start, const engine::Point& end,
                                               const char* image_file) {
    auto* line = new DrawOnceLineSprite;
    if (!line->Init(start, end, image_file)) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool DrawOnceLineSprite::Init(const engine::Point& start, const engine::Point& end, const char* image_file) {
    if (!init()) return false;
    start_ = start;
    end_ = end;
    line_sprite_ = puzzle_ui::MakeSprite(image_file);
    line_sprite_->setAnchorPoint(engine::Point(0, 0.5f));
    addChild(line_sprite_.get());
    CalcLength();
    return true;
}

void DrawOnceLineSprite::SetLine(const engine::Point& start, const engine::Point& end) {
    start_ = start;
    end_ = end;
    CalcLength();
}

void DrawOnceLineSprite::CalcLength() {
    const float dx = end_.x - start_.x;
    const float dy = end_.y - start_.y;
    angle_ = std::atan2(dy, dx);
    // Negated because atan2 grows counterclockwise and node rotation clockwise: a line straight up
    // has angle 90 degrees and rotation -90.
    rotation_ = -angle_ * kDegreesPerRadian;
    // A vertical line has no dx to divide, so it uses the sine. For dx = 3, dy = 4 the cosine is
    // 0.6 and the length 5; equal points give 0 / 0, caught below.
    length_ = dx != 0 ? std::fabs(dx / std::cos(angle_)) : std::fabs(dy / std::sin(angle_));
    // Both points the same: atan2 gives 0 and the line has no length.
    if (!std::isfinite(length_)) length_ = 0;
    const float width = line_sprite_ ? line_sprite_->getContentSize().width : 0;
    scale_ = width > 0 ? length_ / width : 0;
    PlaceLineSprite();
}

void DrawOnceLineSprite::PlaceLineSprite() {
    if (!line_sprite_) return;
    line_sprite_->setPosition(start_);
    line_sprite_->setScaleX(scale_);
    line_sprite_->setRotation(rotation_);
}
