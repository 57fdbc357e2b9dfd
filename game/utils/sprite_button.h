#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "utils/owned_text.h"

namespace engine {
class Touch;
}

// A sprite that is its own touch handler, ahead of every menu and layer:
// a normal and a selected look, an optional press animation and click, and
// began, moved and ended callbacks on a target object (each a member taking
// the button).
class SpriteButton : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -254;
    // animation_type: the button shrinks while pressed.
    static constexpr int kAnimationShrink = 1;
    static constexpr float kPressedScale = 0.9f;
    // button_type: back to the normal look when the touch ends.
    static constexpr int kTypeReturnsToNormal = 0;

    SpriteButton();
    ~SpriteButton() override;

    // Each is false when the engine's sprite set-up fails (the button then
    // stays a blank sprite with its settings).
    bool initBySizeByFunctions(const engine::Size& size, engine::Ref* target, engine::ObjectHandler began,
                               engine::ObjectHandler moved, engine::ObjectHandler ended, bool swallow);
    // The image file's name is the normal frame name.
    bool initByFileByFunctions(const char* normal_file, const char* selected_frame, engine::Ref* target,
                               engine::ObjectHandler began, engine::ObjectHandler moved,
                               engine::ObjectHandler ended, int button_type, int animation_type, int sound,
                               bool swallow);
    bool initBySpriteFrameByFunctions(const char* normal_frame, const char* selected_frame,
                                      engine::Ref* target, engine::ObjectHandler began,
                                      engine::ObjectHandler moved, engine::ObjectHandler ended,
                                      int button_type, int animation_type, int sound, bool swallow);

    // Registered while on stage, with the swallow flag of that moment.
    void onEnter() override;
    void onExit() override;
    void AddToTouchDispatcher();
    void removeFromTouchDispatcher();

    virtual void SetToNormal();
    virtual void SetToSelected();
    // A hook for buttons that refuse touches at times.
    virtual bool IsTouchable() { return true; }
    // The click, when sound is on.
    virtual void PlayButtonEffect();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Calls nothing; the button takes its normal look again.
    void onTouchCancelled(engine::Touch* touch) override;

    const char* normal() const { return normal_.get(); }
    // Own copies; an equal text changes nothing, null clears.
    void set_normal(const char* name) { normal_.set(name); }
    const char* selected() const { return selected_.get(); }
    void set_selected(const char* name) { selected_.set(name); }

    virtual bool enable() const { return enable_; }
    virtual void set_enable(bool enable) { enable_ = enable; }
    virtual engine::Ref* target() const { return target_; }
    // Not retained.
    virtual void set_target(engine::Ref* target) { target_ = target; }
    virtual engine::ObjectHandler begin_func() const { return begin_func_; }
    virtual void set_begin_func(engine::ObjectHandler func) { begin_func_ = func; }
    virtual engine::ObjectHandler moved_func() const { return moved_func_; }
    virtual void set_moved_func(engine::ObjectHandler func) { moved_func_ = func; }
    virtual engine::ObjectHandler ended_func() const { return ended_func_; }
    virtual void set_ended_func(engine::ObjectHandler func) { ended_func_ = func; }
    virtual int button_type() const { return button_type_; }
    virtual void set_button_type(int type) { button_type_ = type; }
    virtual int animation_type() const { return animation_type_; }
    virtual void set_animation_type(int type) { animation_type_ = type; }
    virtual int sound() const { return sound_; }
    virtual void set_sound(int sound) { sound_ = sound; }
    virtual bool swallow() const { return swallow_; }
    virtual void set_swallow(bool swallow) { swallow_ = swallow; }
    // The touch of each phase, for the callbacks to read; not retained, and
    // forgotten once the touch is over.
    virtual engine::Touch* begin_touch() const { return begin_touch_; }
    virtual void set_begin_touch(engine::Touch* touch) { begin_touch_ = touch; }
    virtual engine::Touch* moved_touch() const { return moved_touch_; }
    virtual void set_moved_touch(engine::Touch* touch) { moved_touch_ = touch; }
    virtual engine::Touch* ended_touch() const { return ended_touch_; }
    virtual void set_ended_touch(engine::Touch* touch) { ended_touch_ = touch; }

private:
    void SetCallbacks(engine::Ref* target, engine::ObjectHandler began, engine::ObjectHandler moved,
                      engine::ObjectHandler ended, int button_type, int animation_type, int sound,
                      bool swallow);
    // Shows the cached frame of that name, if there is one.
    void ShowFrame(const char* name);
    void ForgetTouches();

    bool enable_ = true;
    OwnedText normal_;
    OwnedText selected_;
    engine::Ref* target_ = nullptr;
    engine::ObjectHandler begin_func_ = nullptr;
    engine::ObjectHandler moved_func_ = nullptr;
    engine::ObjectHandler ended_func_ = nullptr;
    int button_type_ = kTypeReturnsToNormal;
    int animation_type_ = 0;
    int sound_ = 0;
    bool swallow_ = false;
    engine::Touch* begin_touch_ = nullptr;
    engine::Touch* moved_touch_ = nullptr;
    engine::Touch* ended_touch_ = nullptr;
};
