/*
 * Drives the Android entry functions in the order an activity would, on an offscreen GL context,
 * and judges them by what a small application records and draws. Each test has a context and its
 * folders in place before the first surface, because that is when the launch happens. The first
 * three end with Shutdown, so the next test can launch anew; the last leaves the game running on
 * purpose, in a process of its own.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/android/AndroidEntry.h"
#include "app/common/AppFactory.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Shared by the whole file, since the entry code gets the application from CreateApplication and
// the tests hold no pointer to it. Tests that compare it clear it first.
std::vector<std::string> events;
// The application shows a picture and a label (the context-loss test).
bool showPicture = false;

class TouchLayer : public Layer {
public:
    bool onTouchBegan(Touch* touch) override {
        // Whole numbers keep the expected strings simple. Only the start of a touch is recorded,
        // so its end adds no entry.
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
        // new gives one reference and addChild takes another; the release below leaves the scene
        // as the layer's owner.
        auto* layer = new TouchLayer;
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        layer->release();
        if (showPicture) {
            Sprite* picture = Sprite::create("picture.png");
            picture->setAnchorPoint(Point(0, 0));
            // Four pixels scaled by 10 cover the lower left 40 by 40 points, where the
            // context-loss test reads its pixel.
            picture->setScale(10);
            scene->addChild(picture);
            // The label's texture is drawn from a font at run time, so there is no image file to
            // reload it from after a lost context.
            LabelTTF* label = LabelTTF::create("복원", "Helvetica", 24);
            label->setPosition(50, 150);
            scene->addChild(label);
        }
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
    // The second surface was 300 by 500, yet the first size stays, and the touch below is
    // converted by it.
    EXPECT_EQ(Director::shared().getFrameSize(), Size(200, 400));
    android_entry::DrawFrame(0);
    android_entry::DrawFrame(1.0 / 60);

    // View pixels (origin top left) reach the layer in design points.
    android_entry::TouchBegan(50, 100);
    // The 200 by 400 frame shows 100 by 200 design points, so x is 50 / 2 = 25 and y, counted from
    // the bottom, is 200 - 100 / 2 = 150.
    android_entry::TouchEnded(50, 100);
    android_entry::BackKey();
    android_entry::DrawFrame(2.0 / 60);

    android_entry::Pause();
    android_entry::Pause();  // once only
    android_entry::Resume();
    android_entry::Shutdown();

    // One "background" for two pauses, and nothing further from Shutdown.
    std::vector<std::string> expected = {"launch", "touch 25,150", "back", "background", "foreground"};
    EXPECT_EQ(events, expected);
}

TEST(AndroidEntryTest, SurfaceMadeAgainWithANewContextShowsEverythingAgain) {
    HeadlessGLContext gl;
    std::string error;
    ASSERT_TRUE(gl.create(100, 200, &error)) << error;
    testing_support::TempDir temp("android_entry_test");
    const std::string dir = temp.path();
    Image picture;
    picture.width = picture.height = 4;
    picture.rgba = std::vector<std::uint8_t>(64, 0);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        // i steps by one pixel, so red rises by 16 from 0 to 240 and every pixel differs. A
        // texture that comes back blank or shuffled would change the frame.
        picture.rgba[i] = static_cast<std::uint8_t>(i * 4);
        picture.rgba[i + 1] = 200;
        picture.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(writePngFile(dir + "/picture.png", picture));
    android_entry::SetFolders(dir.c_str(), (dir + "/data").c_str());
    // Set before the surface, because the launch reads it while building the scene.
    showPicture = true;
    android_entry::SurfaceCreated(100, 200);
    android_entry::DrawFrame(0);
    android_entry::DrawFrame(1.0 / 60);
    const Image before = Director::shared().getRenderer()->readPixels();
    // Rows count from the top, so 195 is near the bottom edge. Without this check two equally
    // blank frames would pass the comparison below.
    EXPECT_GT(before.pixel(5, 195)[1], 150);  // the picture is there

    // Away in the background the activity loses its context; it comes back
    // with a new one and a new surface.
    android_entry::Pause();
    gl.destroy();
    ASSERT_TRUE(gl.create(100, 200, &error)) << error;
    // The surface comes before Resume, so the new context is in place when frames are drawn again.
    android_entry::SurfaceCreated(100, 200);
    android_entry::Resume();
    android_entry::DrawFrame(2.0 / 60);
    android_entry::DrawFrame(3.0 / 60);
    const Image after = Director::shared().getRenderer()->readPixels();
    EXPECT_TRUE(after.rgba == before.rgba) << "the frame after the new surface differs";
    android_entry::Shutdown();
    // Later launches in this process have no picture.png in their folder.
    showPicture = false;
}

TEST(AndroidEntryTest, FailedLaunchRunsNothingAndTheNextSurfaceLaunches) {
    HeadlessGLContext gl;
    std::string error;
    ASSERT_TRUE(gl.create(100, 200, &error)) << error;
    events.clear();
    testing_support::TempDir temp("android_entry_test");
    const std::string dir = temp.path();
    android_entry::SetFolders((dir + "/no_such_folder").c_str(), (dir + "/data").c_str());

    android_entry::SurfaceCreated(100, 200);
    EXPECT_FALSE(android_entry::IsLaunched());
    android_entry::DrawFrame(0);
    android_entry::Pause();
    android_entry::Resume();
    // Even "launch" is missing: the bad content folder stops things before the application is
    // asked, and frames, pause and resume then have nothing to reach.
    EXPECT_TRUE(events.empty());

    android_entry::SetFolders(dir.c_str(), nullptr);
    android_entry::SurfaceCreated(100, 200);
    EXPECT_TRUE(android_entry::IsLaunched());
    android_entry::Pause();
    android_entry::Shutdown();
    // Shutdown follows the pause directly, so there is no "foreground".
    std::vector<std::string> expected = {"launch", "background"};
    EXPECT_EQ(events, expected);
}

// The shell never shuts the game down: the process ends with it running,
// and its exit must not tear the host down after the services the host
// lets go of (the sound backend among them).
TEST(AndroidEntryDeathTest, ProcessEndsCleanlyWithTheGameRunning) {
    // In this style the child starts the test program afresh and runs this test from its top,
    // instead of going on from a fork with the parent's threads missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TempDir temp("android_entry_test");
    const std::string dir = temp.path();
    // std::exit runs the destructors of static objects, which is what is under test. Status 2
    // tells a missing GL context from a good end, and a crash on the way out is no exit with 0.
    EXPECT_EXIT(
        {
            HeadlessGLContext gl;
            if (!gl.create(100, 200)) std::exit(2);
            android_entry::SetFolders(dir.c_str(), (dir + "/data").c_str());
            android_entry::SurfaceCreated(100, 200);
            android_entry::DrawFrame(0);
            android_entry::DrawFrame(1.0 / 60);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
