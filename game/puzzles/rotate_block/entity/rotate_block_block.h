#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SpriteFrame;
}

class RotateBlockDataSource;
class RotateBlockDelegate;

// One tile of the picture: a sprite of its rectangle of the picture that
// takes taps (priority 0, swallowing) while it is not turning. A turn
// spins and swells it over a few frames and settles it at its new angle.
class RotateBlockBlock : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    // Steps of the turn's animation, one a frame.
    static constexpr unsigned kActionFrames = 6;

    RotateBlockBlock();
    ~RotateBlockBlock() override;

    using engine::Sprite::init;
    // The rectangle of the frame's texture; a texture that cannot be set is
    // the failed check (the tile stays an empty sprite). True.
    bool init(engine::SpriteFrame* frame, const engine::Rect& rect, int id, RotateBlockDataSource* data_source,
              RotateBlockDelegate* delegate);

    virtual int id() const { return id_; }
    virtual void set_id(int id) { id_ = id; }
    virtual RotateBlockDataSource* data_source() const { return data_source_; }
    virtual void set_data_source(RotateBlockDataSource* source) { data_source_ = source; }
    virtual RotateBlockDelegate* delegate() const { return delegate_; }
    virtual void set_delegate(RotateBlockDelegate* delegate) { delegate_ = delegate; }
    virtual bool touchable() const { return touchable_; }
    virtual void set_touchable(bool touchable) { touchable_ = touchable; }
    virtual float next_angle() const { return next_angle_; }
    virtual void set_next_angle(float angle) { next_angle_ = angle; }
    virtual unsigned action_frame() const { return action_frame_; }
    virtual void set_action_frame(unsigned frames) { action_frame_ = frames; }
    virtual unsigned frame_count() const { return frame_count_; }
    virtual void set_frame_count(unsigned count) { frame_count_ = count; }
    virtual float vari_angle() const { return vari_angle_; }
    virtual void set_vari_angle(float angle) { vari_angle_ = angle; }
    virtual float vari_scale() const { return vari_scale_; }
    virtual void set_vari_scale(float scale) { vari_scale_ = scale; }

    // Turns to x degrees with the animation (forward to 360 for 0, so a
    // tile at 270 turns on rather than back); untouchable meanwhile.
    void SetAngleWithAction(float x);
    void AddToTouchDelegate();
    void RemoveFromTouchDelegate();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    int id_ = 0;
    RotateBlockDataSource* data_source_ = nullptr;  // the controller's; outlives the tiles' touches
    RotateBlockDelegate* delegate_ = nullptr;
    bool touchable_ = true;
    float next_angle_ = 0;
    unsigned action_frame_ = kActionFrames;
    unsigned frame_count_ = 0;
    float vari_angle_ = 0;
    float vari_scale_ = 0;
};
