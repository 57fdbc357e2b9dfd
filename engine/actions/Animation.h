#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

class Sprite;

// One frame of an animation: a sprite frame shown for a number of delay
// units (the animation says how long a unit is).
class AnimationFrame : public Ref {
public:
    // Autoreleased; null without a sprite frame.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, Dictionary* userInfo = nullptr);
    bool initWithSpriteFrame(SpriteFrame* frame, float delayUnits, Dictionary* userInfo);

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }
    Dictionary* getUserInfo() const { return userInfo_.get(); }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 0;
    RefPtr<Dictionary> userInfo_;
};

// A list of frames with the length of a delay unit in seconds, a number of
// loops and whether the sprite gets its own frame back when the animation
// stops. Animate plays it.
class Animation : public Ref {
public:
    // Each autoreleased.
    static Animation* create();
    // One delay unit per frame: each frame shows `delay` seconds. Elements
    // that are not sprite frames are left out.
    static Animation* createWithSpriteFrames(const Array* spriteFrames, float delay = 0,
                                             unsigned int loops = 1);
    // Frames with their own delay units. Elements that are not animation
    // frames are left out.
    static Animation* create(const Array* animationFrames, float delayPerUnit, unsigned int loops = 1);

    bool initWithSpriteFrames(const Array* spriteFrames, float delay, unsigned int loops);
    bool initWithAnimationFrames(const Array* animationFrames, float delayPerUnit, unsigned int loops);

    // Appends a frame of one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    void addAnimationFrame(AnimationFrame* frame);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    unsigned int getLoops() const { return loops_; }
    // 0 counts as 1.
    void setLoops(unsigned int loops) { loops_ = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

private:
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Shows an animation's frames on a sprite, each for its delay, all loops in
// turn. The frames and delays are read when the action is made. On a node
// that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    // Autoreleased; null without an animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The frames in reverse order, same delays, loops and restore flag.
    Action* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    std::vector<float> starts_;  // each frame's start, a fraction of one loop
    unsigned int loops_ = 1;
    int shown_ = -1;
    RefPtr<SpriteFrame> originalFrame_;
};

}  // namespace engine
