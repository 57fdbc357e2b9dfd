#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Touch;
class TouchDispatcher;

// Posted (with no object) once a lost GL context has been replaced and the
// textures will come back: what only the GPU held, a render texture's
// drawing, is blank and is drawn again by its owner.
constexpr const char* kGLContextRestoredNotification = "engine.gl_context_restored";

enum class ResolutionPolicy {
    // Design size stretched to the frame in both directions.
    ExactFit,
};

// Owns the scene stack and runs the frame:
//   1. queued input (touches, back key),
//   2. the scheduler tick (per-frame updates and timers), then actions,
//   3. the scene switch,
//   4. drawing (the running scene, then the notification node),
//   5. the autorelease drain.
// runWithScene, replaceScene, pushScene and popScene change the scene stack
// at once, in call order, but the running scene switches once, at the end
// of the frame's updates; until then getRunningScene() answers the old one.
// A scene that leaves gets its exit step then and is destroyed only after
// the frame's callbacks have returned; once it has been destroyed (the end
// of that frame) the atlases and file textures nobody uses any more are
// released, as a phone's memory demands. A scene therefore loads the
// atlases it uses (addSpriteFramesWithFile is cheap for one already loaded).
class Director {
public:
    static Director& shared();

    // ---- view
    // The GL view's frame in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The window in design points.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Point getVisibleOrigin() const { return Point(); }
    // Design points to frame pixels in each direction.
    float getScaleX() const;
    float getScaleY() const;
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // A point of the view (pixels, origin top left) to design coordinates
    // (origin bottom left), and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The scene that runs once this frame's scene change is done: the top
    // of the stack, which is the running scene unless a change is pending.
    // Null when the stack is empty.
    Scene* getNextScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    std::size_t sceneStackSize() const { return stack_.size(); }

    // Drawn above every scene after it, kept across scene changes; the
    // director never enters or exits it.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_.get(); }

    // Paused: no scheduler tick (timers and actions hold), drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped: frames are not run at all. Starting resets the frame clock so
    // the first frame after it has dt 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the application: the host stops its loop. A frame run after it
    // runs nothing but takes the scenes off stage (exit and cleanup).
    void end();
    bool isEnded() const { return ended_; }

    // ---- input, queued until the next frame
    void queueTouchBegan(const Point& designPoint);
    void queueTouchMoved(const Point& designPoint);
    void queueTouchEnded(const Point& designPoint);
    void queueTouchCancelled(const Point& designPoint);
    void queueBackKey();

    // ---- the frame
    // Runs one frame at time `now` (seconds of the host's clock).
    void mainLoop(double now);
    // The dt of the frame being run.
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // The host has a new GL context in place of a lost one (current now):
    // the renderer starts over in it, every texture and label is uploaded
    // again from its source (its file, its text or its kept pixels) when
    // next drawn, and kGLContextRestoredNotification is posted. False when
    // the renderer cannot start in the new context.
    bool restoreGLContext();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }

    // Releases the atlases and file textures that nothing outside their
    // caches holds; they load again from their files when next used. Run at
    // the end of a frame in which a scene went; a host may run it when the
    // system is short of memory.
    void purgeUnusedTextures();

    // Takes every scene off (with exit steps), drops the notification node,
    // clears timers, actions and input handlers, and restores the defaults.
    // Tests and hosts call it between runs.
    void reset();

private:
    Director();
    void dispatchInput();
    void switchScene();
    // Takes a scene off the stack; it lives until the frame's drain.
    void retireScene(Scene* scene);

    struct InputEvent {
        enum Kind { Began, Moved, Ended, Cancelled, Back } kind;
        Point point;
    };

    Size frameSize_{720, 1280};
    Size designSize_{720, 1280};
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> runningScene_;
    // Scenes taken off the stack since the last switch.
    std::vector<RefPtr<Scene>> leaving_;
    RefPtr<Node> notificationNode_;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool resetClock_ = true;
    // A scene left the stack for good this frame.
    bool sceneWent_ = false;
    double lastTime_ = 0;
    float deltaTime_ = 0;
    unsigned long totalFrames_ = 0;

    std::deque<InputEvent> input_;
    RefPtr<Touch> touch_;
    bool touchDown_ = false;

    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
};

}  // namespace engine
