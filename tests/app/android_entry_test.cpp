#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/android/AndroidEntry.h"
#include "app/common/AppFactory.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::vector<std::string> events;

class TouchLayer : public Layer {
public:
    bool onTouchBegan(Touch* touch) override {
        events.push_back("touch " + std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(touch->getLocation().y)));
        return true;
    }
    void keyBackClicked() override { events.push_back("back"); }
};

class RecordingApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        events.push_back("launch");
        Director::shared().setDesignResolutionSize(100, 200, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        auto* layer = new TouchLayer;
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        layer->release();
        Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
};

}  // namespace

std::unique_ptr<ApplicationDelegate> CreateApplication() { return std::make_unique<RecordingApp>(); }

TEST(AndroidEntryTest, FirstSurfaceLaunchesOnceAndStepsReachTheApplication) {
    HeadlessGLContext gl;
    std::string error;
    ASSERT_TRUE(gl.create(200, 400, &error)) << error;
    events.clear();
    testing_support::TempDir temp("android_entry_test");
    const std::string dir = temp.path();
    android_entry::SetFolders(dir.c_str(), (dir + "/data").c_str());

    android_entry::SurfaceCreated(200, 400);
    android_entry::SurfaceCreated(300, 500);  // the surface made again: no second launch
    EXPECT_TRUE(android_entry::IsLaunched());
    EXPECT_EQ(Director::shared().getFrameSize(), Size(200, 400));
    android_entry::DrawFrame(0);
    android_entry::DrawFrame(1.0 / 60);

    // View pixels (origin top left) reach the layer in design points.
    android_entry::TouchBegan(50, 100);
    android_entry::TouchEnded(50, 100);
    android_entry::BackKey();
    android_entry::DrawFrame(2.0 / 60);

    android_entry::Pause();
    android_entry::Pause();  // once only
    android_entry::Resume();
    android_entry::Shutdown();

    std::vector<std::string> expected = {"launch", "touch 25,150", "back", "background", "foreground"};
    EXPECT_EQ(events, expected);
}
