/*
 * Drives the director one frame at a time and compares the log that nodes, timers, actions and
 * touch delegates write with the order expected. A frame runs queued input, timers and actions,
 * then applies a pending scene change, draws, and drains the autorelease pool. Scene changes
 * therefore wait for that switch step, while the scene stack itself changes at once. A typical
 * test starts a scene, clears the log, makes its changes and steps frames; later tests cover
 * pausing, the clock, touches, screen scaling and reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

using namespace engine;
using scene_test::LogNode;
using scene_test::LogScene;
using Names = std::vector<std::string>;

namespace {

class DirectorTest : public scene_test::EngineTest {
protected:
    std::vector<std::string> log;
    double now = 0;

    LogScene* scene(const char* name) {
        LogScene* s = LogScene::create(&log, name);
        s->logDestruction_ = true;
        return s;
    }
    void frame() {
        director().mainLoop(now);
        now += 0.25;
    }
    // Runs `s` and lets it enter, then forgets the log.
    void start(Scene* s) {
        director().runWithScene(s);
        // The scene enters at the switch step of a frame, so without this frame its enter and
        // first draw would land in the test's log.
        frame();
        log.clear();
    }
};

// Every step of a frame writes to the log.
struct Probe : Ref, TouchDelegate {
    std::vector<std::string>* log;
    std::function<void()> onBegan;
    bool onTouchBegan(Touch* t) override {
        log->push_back("input");
        lastLocation = t->getLocation();
        lastPrevious = t->getPreviousLocation();
        lastTouch = t;
        if (onBegan) onBegan();
        return true;
    }
    void onTouchMoved(Touch* t) override {
        lastLocation = t->getLocation();
        lastPrevious = t->getPreviousLocation();
        lastTouch = t;
    }
    void timer(float) {
        // Asks for the running scene at the time of the tick, which shows whether the switch has
        // happened yet; "old" means the watched scene is the running one.
        Scene* running = Director::shared().getRunningScene();
        log->push_back(std::string("timer, running ") + (running == watched ? "old" : "other"));
    }
    Point lastLocation, lastPrevious;
    Touch* lastTouch = nullptr;
    Scene* watched = nullptr;
};

class StepAction : public ActionInterval {
public:
    // At 100 seconds the action outlasts the few quarter-second frames of its test, so it logs on
    // the frame under study.
    explicit StepAction(std::vector<std::string>* log) : log_(log) { initWithDuration(100); }
    void update(float) override { log_->push_back("action"); }

private:
    std::vector<std::string>* log_;
};

struct DrainProbe : Ref {
    explicit DrainProbe(std::vector<std::string>* log) : log_(log) {}
    ~DrainProbe() override { log_->push_back("drain"); }
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(DirectorTest, FrameRunsInputTimersActionsSwitchDrawThenDrain) {
    LogScene* first = scene("first");
    LogNode* actor = LogNode::create(nullptr, "actor");
    first->addChild(actor);
    start(first);

    RefPtr<Probe> probe = RefPtr<Probe>::adopt(new Probe);
    probe->log = &log;
    probe->watched = first;
    director().getTouchDispatcher()->addTargetedDelegate(probe.get(), 0, true);
    director().getScheduler()->scheduleSelector(floatHandler(&Probe::timer), probe.get(), 0, 0, 0, false);
    frame();  // the timer's clock starts
    log.clear();

    LogScene* second = scene("second");  // autoreleased: lives through this frame
    second->addChild(LogNode::create(&log, "content"));
    // The touch asks for the switch in the first step of the frame, yet the timer after it must
    // still see the old scene.
    probe->onBegan = [&] { director().replaceScene(second); };

    auto* step = new StepAction(&log);
    actor->runAction(step);
    step->release();
    (new DrainProbe(&log))->autorelease();
    director().queueTouchBegan(Point(1, 1));
    frame();
    EXPECT_EQ(log, (Names{"input", "timer, running old", "action", "exit first", "enter second",
                          "enter content", "draw second", "draw content", "drain", "destroyed first"}));
    EXPECT_EQ(director().getRunningScene(), second);
    director().getTouchDispatcher()->removeDelegate(probe.get());
}

TEST_F(DirectorTest, ReplaceTakesEffectAtEndOfFrame) {
    LogScene* first = scene("first");
    start(first);
    director().replaceScene(scene("second"));
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    frame();
    // The first scene is not drawn again, since the switch comes before the draw.
    EXPECT_EQ(log, (Names{"exit first", "enter second", "draw second", "destroyed first"}));
}

TEST_F(DirectorTest, NextSceneIsTheOneThatRunsAfterThePendingChange) {
    EXPECT_EQ(director().getNextScene(), nullptr);
    LogScene* first = scene("first");
    start(first);
    EXPECT_EQ(director().getNextScene(), first);
    LogScene* second = scene("second");
    director().replaceScene(second);
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(director().getNextScene(), second);
    LogScene* pushed = scene("pushed");
    director().pushScene(pushed);
    EXPECT_EQ(director().getNextScene(), pushed);
    // The pop takes back the push that has not run yet, so the next scene is again the pending
    // replacement.
    director().popScene();
    EXPECT_EQ(director().getNextScene(), second);
    frame();
    EXPECT_EQ(director().getRunningScene(), director().getNextScene());
}

TEST_F(DirectorTest, PushCoversAndPopReentersTheSceneBelow) {
    LogScene* below = scene("below");
    LogNode* ticker = LogNode::create(&log, "ticker");
    below->addChild(ticker);
    start(below);
    ticker->schedule(floatHandler(&LogNode::tickTimer));
    frame();
    log.clear();

    director().pushScene(scene("top"));
    EXPECT_EQ(director().sceneStackSize(), 2u);
    // Timers run before the switch, so the ticker still ticks once in the frame that covers it.
    frame();
    // The covered scene exits but stays; its timers hold while it is covered.
    EXPECT_EQ(log, (Names{"timer ticker", "exit below", "exit ticker", "enter top", "draw top"}));
    log.clear();
    frame();
    EXPECT_EQ(log, (Names{"draw top"}));

    log.clear();
    director().popScene();
    // The mirror case: the timer step has passed when the scene below enters again, so its ticker
    // waits until the next frame.
    frame();
    EXPECT_EQ(log, (Names{"exit top", "enter below", "enter ticker", "draw below", "draw ticker",
                          "destroyed top"}));
    log.clear();
    frame();
    EXPECT_EQ(log, (Names{"timer ticker", "draw below", "draw ticker"}));
}

TEST_F(DirectorTest, StackChangesApplyInCallOrderAndTheSceneSwitchesOnce) {
    // The story's end inside a puzzle trip: the newspaper replaces the puzzle
    // scene, then the puzzle scene's pop removes the newspaper unseen.
    LogScene* place = scene("place");
    start(place);
    director().pushScene(scene("puzzle"));
    frame();
    log.clear();

    // The stack goes from place, puzzle to place, newspaper and then to place; the newspaper is
    // destroyed without an enter or a draw.
    director().replaceScene(scene("newspaper"));
    director().popScene();
    EXPECT_EQ(director().sceneStackSize(), 1u);
    frame();
    EXPECT_EQ(log,
              (Names{"exit puzzle", "enter place", "draw place", "destroyed puzzle", "destroyed newspaper"}));
    EXPECT_EQ(director().getRunningScene(), place);
}

TEST_F(DirectorTest, IntervalZeroCallbackScheduledWithAPopRunsOnceTheSceneBelowRuns) {
    LogScene* place = scene("place");
    start(place);
    LogScene* puzzle = scene("puzzle");
    director().pushScene(puzzle);
    frame();

    RefPtr<Probe> probe = RefPtr<Probe>::adopt(new Probe);
    probe->log = &log;
    probe->watched = place;
    probe->onBegan = [&] {
        // An interval of zero asks for a tick per frame, but the timer's first frame starts its
        // clock. The pop made in the same touch has been applied by then, so the tick in the
        // second frame finds place running.
        director().getScheduler()->scheduleSelector(floatHandler(&Probe::timer), probe.get(), 0, 0, 0, false);
        director().popScene();
    };
    director().getTouchDispatcher()->addTargetedDelegate(probe.get(), 0, true);
    director().queueTouchBegan(Point());
    log.clear();
    frame();
    frame();
    EXPECT_EQ(log, (Names{"input", "exit puzzle", "enter place", "draw place", "destroyed puzzle",
                          "timer, running old", "draw place"}));
    director().getTouchDispatcher()->removeDelegate(probe.get());
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    start(scene("only"));
    director().popScene();
    // The end shows at once, while the exit and the destruction wait for the next frame; after
    // that a frame logs nothing.
    EXPECT_TRUE(director().isEnded());
    frame();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log, (Names{"exit only", "destroyed only"}));
    log.clear();
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(DirectorTest, NotificationNodeIsDrawnAboveEverySceneAndNeverEntered) {
    LogNode* banner = LogNode::create(&log, "banner");
    director().setNotificationNode(banner);
    // The banner is set on the director and not added to a scene, so it survives the replacement
    // and gets no enter or exit.
    start(scene("first"));
    director().replaceScene(scene("second"));
    frame();
    EXPECT_EQ(log, (Names{"exit first", "enter second", "draw second", "draw banner", "destroyed first"}));
    EXPECT_FALSE(banner->isRunning());
    EXPECT_EQ(director().getNotificationNode(), banner);
}

TEST_F(DirectorTest, PauseHoldsTimersAndActionsButKeepsDrawing) {
    LogScene* s = scene("s");
    std::vector<float> steps;
    s->runAction(scene_test::RecordingAction::create(10, &steps));
    // The action is added before the scene runs. Actions step ahead of the switch, so this first
    // frame does not advance it and steps stays empty.
    start(s);
    s->schedule(floatHandler(&LogScene::tickTimer));
    director().pause();
    frame();
    frame();
    EXPECT_EQ(log, (Names{"draw s", "draw s"}));
    EXPECT_TRUE(steps.empty());
    director().resume();
    log.clear();
    frame();
    frame();
    // Two frames give the action two steps but the timer one tick, because the timer's first frame
    // starts its clock.
    EXPECT_EQ(log, (Names{"draw s", "timer s", "draw s"}));
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFramesAndStartResetsTheClock) {
    start(scene("s"));
    director().mainLoop(1.0);
    director().mainLoop(1.5);
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 0.5f);
    unsigned long frames = director().getTotalFrames();
    director().stopAnimation();
    director().mainLoop(2.0);
    EXPECT_EQ(director().getTotalFrames(), frames);
    director().startAnimation();
    // Measured from the last frame that ran, at 1.5, this would be a step of 58.5 seconds;
    // restarting the clock makes it zero.
    director().mainLoop(60.0);
    EXPECT_EQ(director().getDeltaTime(), 0.0f);
    director().mainLoop(60.25);
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 0.25f);
}

TEST_F(DirectorTest, QueuedTouchesShareOneTouchWithItsPreviousLocation) {
    start(scene("s"));
    RefPtr<Probe> probe = RefPtr<Probe>::adopt(new Probe);
    probe->log = &log;
    director().getTouchDispatcher()->addTargetedDelegate(probe.get(), 0, true);
    director().queueTouchBegan(Point(10, 10));
    frame();
    Touch* first = probe->lastTouch;
    EXPECT_EQ(probe->lastPrevious, Point(10, 10));
    director().queueTouchMoved(Point(20, 25));
    frame();
    EXPECT_EQ(probe->lastLocation, Point(20, 25));
    EXPECT_EQ(probe->lastPrevious, Point(10, 10));
    EXPECT_EQ(probe->lastTouch->getDelta(), Point(10, 15));
    director().queueTouchEnded(Point(20, 25));
    // The end and the new beginning are handled in queue order within one frame, so the touch
    // object is free again and gets reused, with a fresh start location.
    director().queueTouchBegan(Point(1, 2));
    frame();
    EXPECT_EQ(probe->lastTouch, first);
    EXPECT_EQ(probe->lastTouch->getStartLocation(), Point(1, 2));
    director().getTouchDispatcher()->removeDelegate(probe.get());
}

TEST_F(DirectorTest, DesignResolutionWithExactFit) {
    director().setFrameSize(Size(1080, 1920));
    // The design height is 640 * 1920 / 1080, about 1137.78, so the design has the frame's shape
    // and both axes scale by 1.6875.
    director().setDesignResolutionSize(640, 640 * 1920 / 1080.0f, ResolutionPolicy::ExactFit);
    Size win = director().getWinSize();
    EXPECT_FLOAT_EQ(win.width, 640);
    EXPECT_NEAR(win.height, 1137.78f, 0.01f);
    EXPECT_FLOAT_EQ(director().getScaleX(), 1080 / 640.0f);
    // The view's top-left pixel is the design space's top-left corner.
    Point topLeft = director().convertToGL(Point(0, 0));
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_NEAR(topLeft.y, win.height, 0.01f);
    // View points count y downward and design points count it upward, so the bottom edge of the
    // view maps to y 0.
    Point bottomRight = director().convertToGL(Point(1080, 1920));
    EXPECT_NEAR(bottomRight.x, 640, 0.01f);
    EXPECT_NEAR(bottomRight.y, 0, 0.01f);
    Point back = director().convertToUI(Point(320, 100));
    Point again = director().convertToGL(back);
    EXPECT_NEAR(again.x, 320, 0.01f);
    EXPECT_NEAR(again.y, 100, 0.01f);

    RefPtr<Scene> s(Scene::create());
    RefPtr<Layer> l(Layer::create());
    EXPECT_EQ(s->getContentSize(), win);
    EXPECT_EQ(l->getContentSize(), win);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, ResetTakesEveryoneOffStage) {
    LogScene* below = scene("below");
    start(below);
    director().pushScene(scene("top"));
    frame();
    // This reference keeps the layer alive after its scene is destroyed, so that it can be asked
    // below whether it is still running.
    RefPtr<Layer> layer(Layer::create());
    layer->setTouchEnabled(true);
    director().getRunningScene()->addChild(layer.get());
    log.clear();
    director().reset();
    // No frame follows the reset, so the pool is drained by hand. The lower scene logs no exit
    // because it already left the stage when the top one covered it.
    AutoreleasePool::drainMain();
    EXPECT_EQ(log, (Names{"exit top", "destroyed below", "destroyed top"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getTouchDispatcher()->delegateCount(), 0u);
    EXPECT_FALSE(layer->isRunning());
}
