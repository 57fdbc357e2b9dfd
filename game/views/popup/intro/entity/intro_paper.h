#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// A sheet of paper that falls by itself: it drops with growing speed,
// swings around the x where it started, grows fainter on every frame and,
// once it reaches its end height, stays there and fades out. The sprite
// integrates its own motion once per display frame; no action moves it.
class IntroPaper : public engine::Sprite {
public:
    // The fade at landing.
    static constexpr int kFadeFrames = 45;

    IntroPaper();
    ~IntroPaper() override;

    // The sprite from the atlas frame (a failure is reported and set-up goes
    // on), then the landing fade. True.
    bool InitWithFrameName(const char* frame_name);
    void LoadFadeAction();
    // Places the paper at its start and keeps the motion's numbers: speeds
    // in design pixels per second, the pushes added once per frame.
    void SetParameter(const engine::Point& start, float end_y, float velocity_x, float velocity_y,
                      float acc_x, float acc_y, float acc_opacity);
    // Fully opaque, falling; a paper run again restarts its one step.
    void Run();
    void ScheduleFunc();
    void UnscheduleFunc();
    // One step of the fall; dt in seconds as the scheduler gives it.
    void UpdatePaper(float dt);
    void RunFadeAction();

    void onExit() override;

    float velocity_x() const { return velocity_x_; }
    void set_velocity_x(float v) { velocity_x_ = v; }
    float velocity_y() const { return velocity_y_; }
    void set_velocity_y(float v) { velocity_y_ = v; }
    const engine::Point& init_pos() const { return init_pos_; }
    void set_init_pos(const engine::Point& p) { init_pos_ = p; }
    float end_y() const { return end_y_; }
    void set_end_y(float y) { end_y_ = y; }
    float init_velocity_x() const { return init_velocity_x_; }
    void set_init_velocity_x(float v) { init_velocity_x_ = v; }
    float init_velocity_y() const { return init_velocity_y_; }
    void set_init_velocity_y(float v) { init_velocity_y_ = v; }
    float acc_x() const { return acc_x_; }
    void set_acc_x(float a) { acc_x_ = a; }
    float acc_y() const { return acc_y_; }
    void set_acc_y(float a) { acc_y_ = a; }
    float acc_opacity() const { return acc_opacity_; }
    void set_acc_opacity(float a) { acc_opacity_ = a; }
    engine::Action* fade_action() const { return fade_action_.get(); }
    // Retains the new one and releases the old one.
    void set_fade_action(engine::Action* action) { fade_action_ = action; }

private:
    float velocity_x_ = 0;
    float velocity_y_ = 0;
    engine::Point init_pos_;
    float end_y_ = 0;
    float init_velocity_x_ = 0;
    float init_velocity_y_ = 0;
    float acc_x_ = 0;
    float acc_y_ = 0;
    float acc_opacity_ = 0;
    engine::RefPtr<engine::Action> fade_action_;
};
