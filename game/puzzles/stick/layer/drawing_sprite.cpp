/*
 * Draws sticks, and outlines in the same places, as child sprites on a grid of boxes. Init has to
 * come before drawing, since it supplies the picture, the area and the model. DrawBits splits a
 * box's bits into single sticks, each draw method works out a place and a turn, and Add makes the
 * sprite.
 */
#include "puzzles/stick/layer/drawing_sprite.h"

#include "puzzles/stick/manager/sticks_manager.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

constexpr float kClockwiseEighth = 45;
constexpr float kQuarterTurn = 90;

}  // namespace

DrawingSprite* DrawingSprite::create() {
    auto* sprite = new DrawingSprite;
    sprite->init();
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(engine::Point(0, 0));
    sprite->autorelease();
    return sprite;
}

void DrawingSprite::Init(const std::string& image_name, const engine::Size& area, SticksManager* model) {
    image_name_ = image_name;
    area_ = area;
    model_ = model;
}

// Centre of the column: half a box is added to the whole boxes before it. With a box width of
// 96.4, column 2 lies 241 right of kLeft.
float DrawingSprite::getBoxPositionX(int column) const {
    const float width = area_.width / SticksManager::kSide;
    return kLeft + width * static_cast<float>(column) + width / 2;
}

float DrawingSprite::getBoxPositionY(int row) const {
    const float height = area_.height / SticksManager::kSide;
    return kBottom + height * static_cast<float>(row) + height / 2;
}

float DrawingSprite::getStickPositionX(int column) const {
    return getBoxPositionX(column);
}

float DrawingSprite::getStickPositionY(int row) const {
    // Rows of a stick set count from the top.
    return getBoxPositionY(SticksManager::kSide - 1 - row);
}

engine::Sprite* DrawingSprite::Add(const engine::Point& at, float rotation) {
    engine::Sprite* sprite = puzzle_ui::MakeSprite(image_name_.c_str());
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    // The tag comes from the model, so sticks are numbered in the order they are drawn; without a
    // model the sprite keeps its default tag.
    if (model_) sprite->setTag(model_->NextStickTag());
    addChild(sprite);
    return sprite;
}

// Takes the column first and counts rows from the bottom, unlike the stick methods below, which
// take the row first and count from the top.
void DrawingSprite::drawBox(int column, int row) {
    Add(engine::Point(getBoxPositionX(column), getBoxPositionY(row)), 0);
}

void DrawingSprite::drawXX(int row, int column) {
    // Raised from the box centre towards its top edge by a tenth of the area's width, 48.2 for a
    // width of 482.
    Add(engine::Point(getStickPositionX(column), getStickPositionY(row) + area_.width / 10), 0);
}

// Both diagonals sit on the box centre and differ just in the direction of the turn, so they cross
// when a box has both bits.
void DrawingSprite::drawXY(int row, int column) {
    Add(engine::Point(getStickPositionX(column), getStickPositionY(row)), kClockwiseEighth);
}

void DrawingSprite::drawYX(int row, int column) {
    Add(engine::Point(getStickPositionX(column), getStickPositionY(row)), -kClockwiseEighth);
}

void DrawingSprite::drawYY(int row, int column) {
    // The same offset as in drawXX, but to the left, with the picture turned upright.
    Add(engine::Point(getStickPositionX(column) - area_.width / 10, getStickPositionY(row)), kQuarterTurn);
}

// The bits are independent, so one box can get several sticks; the order of the tests sets the
// order of their tags.
void DrawingSprite::DrawBits(int row, int column, int bits) {
    if (bits & kPM_YY) drawYY(row, column);
    if (bits & kPM_YX) drawYX(row, column);
    if (bits & kPM_XY) drawXY(row, column);
    if (bits & kPM_XX) drawXX(row, column);
}

void DrawingSprite::drawStick(int row, int column, int bits) {
    DrawBits(row, column, bits);
}

// The outlines lie and turn exactly as the sticks of the same kind.
void DrawingSprite::drawBackStick(int row, int column, int bits) {
    DrawBits(row, column, bits);
}
