/*
 * Keeps a button's settings and looks, and turns touches on it into calls on its target object.
 * The init methods store the settings before they build the sprite, and the button is registered
 * for touches while it is on stage. A press starts in onTouchBegan, which may turn it down, and
 * ends in onTouchEnded or onTouchCancelled. The touch of each phase is stored on the button first,
 * because the callbacks receive just the button, and is forgotten when the press is over.
 */
#include "utils/sprite_button.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

SpriteButton::SpriteButton() = default;

// In a destructor the virtual setters resolve to this class's own versions, even when a subclass
// overrides them.
SpriteButton::~SpriteButton() {
    set_normal(nullptr);
    set_selected(nullptr);
    set_target(nullptr);
    ForgetTouches();
}

void SpriteButton::SetCallbacks(engine::Ref* target, engine::ObjectHandler began, engine::ObjectHandler moved,
                                engine::ObjectHandler ended, int button_type, int animation_type, int sound,
                                bool swallow) {
    target_ = target;
    begin_func_ = began;
    moved_func_ = moved;
    ended_func_ = ended;
    button_type_ = button_type;
    animation_type_ = animation_type;
    sound_ = sound;
    swallow_ = swallow;
}

bool SpriteButton::initBySizeByFunctions(const engine::Size& size, engine::Ref* target,
                                         engine::ObjectHandler began, engine::ObjectHandler moved,
                                         engine::ObjectHandler ended, bool swallow) {
    // No frame names are set here, so SetToSelected and SetToNormal return early and a press
    // leaves the look alone.
    SetCallbacks(target, began, moved, ended, kTypeReturnsToNormal, 0, 0, swallow);
    if (!engine::Sprite::init()) return false;
    setContentSize(size);
    return true;
}

bool SpriteButton::initByFileByFunctions(const char* normal_file, const char* selected_frame,
                                         engine::Ref* target, engine::ObjectHandler began,
                                         engine::ObjectHandler moved, engine::ObjectHandler ended,
                                         int button_type, int animation_type, int sound, bool swallow) {
    SetCallbacks(target, began, moved, ended, button_type, animation_type, sound, swallow);
    // SetToNormal later looks this file name up in the frame cache; if no frame has that name, a
    // release resets just the scale.
    set_normal(normal_file);
    set_selected(selected_frame);
    if (normal_file && engine::Sprite::initWithFile(normal_file)) return true;
    engine::Sprite::init();
    return false;
}

bool SpriteButton::initBySpriteFrameByFunctions(const char* normal_frame, const char* selected_frame,
                                                engine::Ref* target, engine::ObjectHandler began,
                                                engine::ObjectHandler moved, engine::ObjectHandler ended,
                                                int button_type, int animation_type, int sound,
                                                bool swallow) {
    SetCallbacks(target, began, moved, ended, button_type, animation_type, sound, swallow);
    set_normal(normal_frame);
    set_selected(selected_frame);
    if (normal_frame && engine::Sprite::initWithSpriteFrameName(normal_frame)) return true;
    engine::Sprite::init();
    return false;
}

void SpriteButton::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void SpriteButton::onExit() {
    removeFromTouchDispatcher();
    engine::Sprite::onExit();
}

void SpriteButton::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, swallow_);
}

void SpriteButton::removeFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void SpriteButton::ShowFrame(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    // A name the cache does not know leaves the current picture in place.
    if (!frame) return;
    setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
}

void SpriteButton::SetToSelected() {
    // The shrink depends on a selected name too: without one, a button with kAnimationShrink keeps
    // its scale when pressed.
    if (!selected_.filled()) return;
    ShowFrame(selected_.get());
    if (animation_type_ == kAnimationShrink) setScale(kPressedScale);
}

void SpriteButton::SetToNormal() {
    if (!normal_.filled()) return;
    ShowFrame(normal_.get());
    setScale(1.0f);
}

void SpriteButton::PlayButtonEffect() {
    // sound_ works as an on/off switch: any value but 0 plays the same click.
    if (sound_ != 0) PMAudioEngine::SharedObject()->PlayButtonClick1();
}

bool SpriteButton::onTouchBegan(engine::Touch* touch) {
    // IsTouchable comes last, so the hook is asked just about touches that hit an enabled button.
    // A refusal leaves look and stored touches as they were.
    if (!enable_ || !TouchUtil::isTouchForMe(this, touch) || !IsTouchable()) return false;
    set_begin_touch(touch);
    PlayButtonEffect();
    SetToSelected();
    engine::invoke<engine::Ref>(target_, begin_func_, this);
    return true;
}

void SpriteButton::onTouchMoved(engine::Touch* touch) {
    set_moved_touch(touch);
    engine::invoke<engine::Ref>(target_, moved_func_, this);
}

void SpriteButton::onTouchEnded(engine::Touch* touch) {
    set_ended_touch(touch);
    // Other types keep the selected look until their owner calls SetToNormal. The reset comes
    // before the ended callback, so a look chosen in that callback stays.
    if (button_type_ == kTypeReturnsToNormal) SetToNormal();
    // Wherever the touch was lifted: the callback may test ended_touch.
    engine::invoke<engine::Ref>(target_, ended_func_, this);
    ForgetTouches();
}

void SpriteButton::onTouchCancelled(engine::Touch*) {
    // Whatever its type: no ended callback comes for its owner to reset it.
    SetToNormal();
    // SetToNormal does nothing without a normal name, which would leave a shrunk button at 0.9.
    if (animation_type_ == kAnimationShrink && selected_.filled()) setScale(1.0f);
    ForgetTouches();
}

void SpriteButton::ForgetTouches() {
    set_begin_touch(nullptr);
    set_moved_touch(nullptr);
    set_ended_touch(nullptr);
}
