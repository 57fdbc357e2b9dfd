#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Action;
class Touch;
}  // namespace engine

class CellsPuzzleManager;

// One tile of the sliding tiles, or the gap (never drawn). It shows where
// the board model puts its entry: its current position, and the index
// position, the centre of that position in the batch node's space. A tile
// next to the gap takes a touch (priority 0, swallowing) and can be dragged
// along the gap's axis, at most one tile towards it; let go nearer the gap
// than its place, it moves into the gap.
class CellsPuzzleCell : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    // Slides run at this many design pixels per second of city-block
    // distance, inside an ease-out of this rate.
    static constexpr float kSlideSpeed = 300;
    static constexpr float kSlideEaseRate = 5;

    CellsPuzzleCell();
    ~CellsPuzzleCell() override;

    using engine::Sprite::initWithFile;
    using engine::Sprite::initWithTexture;
    // A tile cut from the texture (a rectangle stored rotated when rotated).
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated,
                         CellsPuzzleManager* manager, int position);
    bool initWithFile(const char* file, CellsPuzzleManager* manager, int position);
    // The gap: an empty sprite with the blank flag.
    bool initToBlank(CellsPuzzleManager* manager, int position);

    // The centre of a position on a grid of x_count x y_count cells of
    // that size, row 0 at the top.
    static engine::Point MakeCellPosition(float width, float height, int x_count, int y_count, int position);

    // Slides to the point (playing "block").
    void move(const engine::Point& point);
    engine::Action* MakeMoveAnimation(const engine::Point& point);
    // City-block distance of the current position from the origin.
    int MenhattanDistance() const;

    CellsPuzzleManager* manager() const { return manager_; }
    int origin_position_num() const { return origin_position_num_; }
    // Also sets the current position.
    void set_origin_position_num(int position);
    int cur_position_num() const { return cur_position_num_; }
    // Also places the index position on the position.
    void set_cur_position_num(int position);
    int move_direction() const { return move_direction_; }
    bool b_blank() const { return b_blank_; }
    float index_position_x() const { return index_position_.x; }
    float index_position_y() const { return index_position_.y; }
    const engine::Point& index_position() const { return index_position_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    CellsPuzzleManager* manager_ = nullptr;  // owns the board; not retained
    int origin_position_num_ = 0;
    int cur_position_num_ = 0;
    int move_direction_ = 0;
    bool b_blank_ = false;
    engine::Point index_position_;
};
