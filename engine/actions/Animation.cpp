/*
 * Builds frame animations and plays them on sprites. An Animation collects frames with their
 * delays; Animate copies the sprite frames and turns the delays into start fractions of one loop,
 * then on each update maps overall progress to a loop position and from there to a frame. The base
 * interval action supplies the timing, so this code only chooses which frame to show. Binding to a
 * target must come before updates, and stopping puts back the sprite's earlier frame when the
 * animation asks for it.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Sprite.h"

namespace engine {

// ---- AnimationFrame

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, Dictionary* userInfo) {
    auto* f = new AnimationFrame;
    return autoreleaseIfInit(f, f->initWithSpriteFrame(frame, delayUnits, userInfo));
}

// Returning false for a null frame makes create() release the new object and answer null.
bool AnimationFrame::initWithSpriteFrame(SpriteFrame* frame, float delayUnits, Dictionary* userInfo) {
    if (!frame) return false;
    frame_ = frame;
    delayUnits_ = delayUnits;
    userInfo_ = userInfo;
    return true;
}

// ---- Animation

Animation* Animation::create() {
    return autoreleaseIfInit(new Animation, true);
}

Animation* Animation::createWithSpriteFrames(const Array* spriteFrames, float delay, unsigned int loops) {
    auto* a = new Animation;
    return autoreleaseIfInit(a, a->initWithSpriteFrames(spriteFrames, delay, loops));
}

Animation* Animation::create(const Array* animationFrames, float delayPerUnit, unsigned int loops) {
    auto* a = new Animation;
    return autoreleaseIfInit(a, a->initWithAnimationFrames(animationFrames, delayPerUnit, loops));
}

// A null array still succeeds and leaves an empty animation, to which frames can be added later.
bool Animation::initWithSpriteFrames(const Array* spriteFrames, float delay, unsigned int loops) {
    frames_.clear();
    delayPerUnit_ = delay;
    setLoops(loops);
    if (spriteFrames)
        for (Ref* obj : *spriteFrames)
            if (auto* f = as<SpriteFrame>(obj)) addSpriteFrame(f);
    return true;
}

bool Animation::initWithAnimationFrames(const Array* animationFrames, float delayPerUnit,
                                        unsigned int loops) {
    frames_.clear();
    delayPerUnit_ = delayPerUnit;
    setLoops(loops);
    if (animationFrames)
        for (Ref* obj : *animationFrames)
            if (auto* f = as<AnimationFrame>(obj)) addAnimationFrame(f);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (auto* f = AnimationFrame::create(frame, 1)) frames_.emplace_back(f);
}

void Animation::addAnimationFrame(AnimationFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    // Negative delays count as zero here and in Animate's start times; the two must agree or the
    // starts would no longer be fractions of the total.
    for (const auto& f : frames_) units += std::max(0.0f, f->getDelayUnits());
    return units;
}

// ---- Animate

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate;
    return autoreleaseIfInit(a, a->initWithAnimation(animation));
}

// Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75. At 0.1 seconds a unit and two loops,
// the action lasts 0.8 seconds. Later changes to the animation's frames, delays or loops don't
// reach this action.
bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    loops_ = animation->getLoops();
    frames_.clear();
    starts_.clear();
    const float total = animation->getTotalDelayUnits();
    float units = 0;
    for (const auto& f : animation->getFrames()) {
        frames_.emplace_back(f->getSpriteFrame());
        // Without any delay every start is 0, which also avoids dividing by zero.
        starts_.push_back(total > 0 ? units / total : 0);
        units += std::max(0.0f, f->getDelayUnits());
    }
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(loops_));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update after a start sets a frame even if the last run
    // ended on the same one.
    shown_ = -1;
    originalFrame_.reset();
    auto* sprite = as<Sprite>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite->displayFrame();
}

void Animate::stop() {
    // The sprite is read from target_ before the base stop clears it. Dropping the saved frame
    // afterwards keeps a second stop from restoring it again.
    auto* sprite = as<Sprite>(target_);
    if (sprite && originalFrame_) sprite->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = as<Sprite>(target_);
    if (!sprite || frames_.empty()) return;
    // Full progress is handled apart: its loop position would wrap to 0 and show the first frame
    // instead of the last.
    int index = static_cast<int>(frames_.size()) - 1;
    if (t < 1) {
        // With two loops and starts 0, 0.25 and 0.75, t = 0.625 gives loop time 1.25 and position
        // 0.25. The first later start is at index 2, so frame 1 is shown.
        const float loopTime = t * static_cast<float>(loops_);
        const float inLoop = loopTime - std::floor(loopTime);
        // The last frame whose start has come; frames of no delay are
        // passed over.
        auto it = std::upper_bound(starts_.begin(), starts_.end(), inLoop);
        index = std::max(0, static_cast<int>(it - starts_.begin()) - 1);
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames_[static_cast<std::size_t>(index)].get());
}

// Makes new frame objects, so a later setDelayUnits on the original's frames leaves the reversed
// animation alone.
Action* Animate::reverse() const {
    auto* reversed = Animation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addAnimationFrame(
            AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits(), (*it)->getUserInfo()));
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
