#include "engine/director/Director.h"

#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
const Size kDefaultFrameSize(720, 1280);
constexpr double kDefaultAnimationInterval = 1.0 / 60;
}  // namespace

Director& Director::shared() {
    // Never destroyed: nodes that outlive main (process-wide services) still
    // unschedule themselves through it when they go.
    static Director* director = new Director;
    return *director;
}

Director::Director()
    : touch_(RefPtr<Touch>::adopt(new Touch(0))),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {}

// ---- view

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("Director: ignored frame size %gx%g", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) {
        log("Director: ignored design resolution %gx%g", width, height);
        return;
    }
    // Exact fit is the only policy: the design size fills the frame, so the
    // window in design points is the design size itself.
    designSize_ = Size(width, height);
}

Size Director::getWinSize() const {
    return designSize_;
}

float Director::getScaleX() const {
    return frameSize_.width / designSize_.width;
}

float Director::getScaleY() const {
    return frameSize_.height / designSize_.height;
}

void Director::setContentScaleFactor(float scale) {
    if (scale <= 0) return;
    contentScaleFactor_ = scale;
    // Textures loaded from now on take their point size from this factor.
    TextureCache::shared().setContentScaleFactor(scale);
}

Point Director::convertToGL(const Point& viewPoint) const {
    return Point(viewPoint.x / getScaleX(), designSize_.height - viewPoint.y / getScaleY());
}

Point Director::convertToUI(const Point& glPoint) const {
    return Point(glPoint.x * getScaleX(), (designSize_.height - glPoint.y) * getScaleY());
}

// ---- scenes

void Director::retireScene(Scene* scene) {
    // A scene leaving the stack may be the one whose callback asked for the
    // change; it is destroyed at the frame's drain, after every callback.
    scene->retain();
    scene->autorelease();
    leaving_.push_back(scene);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // Running a scene over a running one replaces it rather than leaving
    // the old one stranded on the stack.
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.push_back(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        stack_.push_back(scene);
        return;
    }
    retireScene(stack_.back().get());
    stack_.back() = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.push_back(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    retireScene(stack_.back().get());
    stack_.pop_back();
    if (stack_.empty()) end();
}

void Director::setNotificationNode(Node* node) {
    notificationNode_ = node;
}

void Director::switchScene() {
    std::vector<RefPtr<Scene>> leaving;
    leaving.swap(leaving_);
    auto onStack = [this](const Scene* s) {
        return std::any_of(stack_.begin(), stack_.end(),
                           [s](const RefPtr<Scene>& x) { return x.get() == s; });
    };

    Scene* next = stack_.empty() ? nullptr : stack_.back().get();
    RefPtr<Scene> old = runningScene_;
    if (next != old.get()) {
        // The stack may have changed several times this frame; only the
        // scene that ran and the one that runs now see exit and enter steps.
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
            // A covered scene keeps its actions and timers for its return.
            if (!onStack(old.get())) old->cleanup();
        }
        runningScene_ = next;
        if (next) {
            next->onEnter();
            next->onEnterTransitionDidFinish();
        }
    }
    // Scenes that came and went within the frame never ran; they still give
    // up whatever they scheduled.
    for (auto& s : leaving)
        if (s.get() != old.get() && s.get() != next && !onStack(s.get()) && !s->isRunning()) s->cleanup();
    for (auto& s : leaving)
        if (!onStack(s.get())) sceneWent_ = true;
}

bool Director::restoreGLContext() {
    if (!renderer_) return false;
    if (!renderer_->restoreContext()) {
        log("Director: the renderer cannot start in the new GL context");
        return false;
    }
    NotificationCenter::shared().postNotification(kGLContextRestoredNotification);
    return true;
}

void Director::purgeUnusedTextures() {
    // Atlases first: their frames hold their textures.
    SpriteFrameCache::shared().removeUnusedAtlases();
    TextureCache::shared().removeUnusedFileTextures();
}

// ---- state

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    // Time spent stopped (in the background) is not one long frame.
    resetClock_ = true;
}

void Director::end() {
    ended_ = true;
}

// ---- input

void Director::queueTouchBegan(const Point& p) {
    input_.push_back(InputEvent{InputEvent::Began, p});
}
void Director::queueTouchMoved(const Point& p) {
    input_.push_back(InputEvent{InputEvent::Moved, p});
}
void Director::queueTouchEnded(const Point& p) {
    input_.push_back(InputEvent{InputEvent::Ended, p});
}
void Director::queueTouchCancelled(const Point& p) {
    input_.push_back(InputEvent{InputEvent::Cancelled, p});
}
void Director::queueBackKey() {
    input_.push_back(InputEvent{InputEvent::Back, Point()});
}

void Director::dispatchInput() {
    // Input queued by a handler waits for the next frame.
    std::deque<InputEvent> events;
    events.swap(input_);
    RefPtr<Touch> touch = touch_;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Began:
                // One finger: a new touch while one is down ends the old one.
                if (touchDown_) touchDispatcher_->touchCancelled(touch.get());
                touch->startAt(e.point);
                touchDown_ = true;
                touchDispatcher_->touchBegan(touch.get());
                break;
            case InputEvent::Moved:
                if (!touchDown_) break;
                touch->moveTo(e.point);
                touchDispatcher_->touchMoved(touch.get());
                break;
            case InputEvent::Ended:
            case InputEvent::Cancelled:
                if (!touchDown_) break;
                touch->moveTo(e.point);
                touchDown_ = false;
                if (e.kind == InputEvent::Ended)
                    touchDispatcher_->touchEnded(touch.get());
                else
                    touchDispatcher_->touchCancelled(touch.get());
                break;
            case InputEvent::Back:
                keypadDispatcher_->dispatchBackClicked();
                break;
        }
    }
}

// ---- the frame

void Director::mainLoop(double now) {
    if (ended_) {
        // The frame that asked for the end has finished; whatever is still
        // on stage leaves now, once.
        if (runningScene_ || !stack_.empty()) {
            while (!stack_.empty()) {
                retireScene(stack_.back().get());
                stack_.pop_back();
            }
            switchScene();
            AutoreleasePool::drainMain();
        }
        return;
    }
    if (!animating_) return;
    if (resetClock_) {
        deltaTime_ = 0;
        resetClock_ = false;
    } else {
        deltaTime_ = static_cast<float>(std::max(0.0, now - lastTime_));
    }
    lastTime_ = now;

    dispatchInput();
    if (!paused_) {
        scheduler_->update(deltaTime_);
        actionManager_->update(deltaTime_);
    }
    // After the timers: a change requested by a timer or an action shows in
    // this very frame, and an interval-0 timer scheduled with it fires only
    // once the new scene runs.
    switchScene();
    if (renderer_) renderer_->beginFrame(frameSize_, getWinSize());
    if (runningScene_) runningScene_->visit(renderer_);
    if (notificationNode_) notificationNode_->visit(renderer_);
    if (renderer_) renderer_->endFrame();
    ++totalFrames_;
    AutoreleasePool::drainMain();
    // Only now is a scene that went this frame destroyed, its sprites with it.
    if (sceneWent_) {
        sceneWent_ = false;
        purgeUnusedTextures();
    }
}

void Director::reset() {
    input_.clear();
    touchDown_ = false;
    touch_ = RefPtr<Touch>::adopt(new Touch(0));

    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
    }
    for (auto& s : stack_) s->cleanup();
    if (runningScene_) runningScene_->cleanup();
    for (auto& s : leaving_) s->cleanup();
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    RefPtr<Scene> running = std::move(runningScene_);
    leaving_.clear();
    notificationNode_.reset();
    stack.clear();
    running.reset();

    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    actionManager_->removeAllActions();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();

    frameSize_ = kDefaultFrameSize;
    designSize_ = kDefaultFrameSize;
    contentScaleFactor_ = 1;
    TextureCache::shared().setContentScaleFactor(1);
    animationInterval_ = kDefaultAnimationInterval;
    displayStats_ = false;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    resetClock_ = true;
    sceneWent_ = false;
    lastTime_ = 0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    renderer_ = nullptr;
}

}  // namespace engine
