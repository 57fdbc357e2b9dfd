/*
 * Tries out the test harness itself on a small screen that opens a popup from a menu button. Taps
 * and the back key go through the harness to the engine, and the test then looks nodes up by tag
 * path or by type and reads the captured log and message boxes. The other tests check that the
 * harness steps time in whole frames and puts the shared file settings back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/menu/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::Point;
using engine::Ref;
using engine::Size;
using testing_support::Harness;

namespace {

constexpr int kPopupTag = 9;
constexpr int kCloseMenuTag = 2;
constexpr int kCloseItemTag = 3;

// A popup of the usual shape: a full-window blocker menu under its own close
// button, both at the menu priority.
class Popup : public Layer {
public:
    static Popup* create() {
        auto* p = new Popup;
        p->init();
        // Covers the window and is given no handler, so a tap that misses the close button ends
        // here instead of reaching the screen's menu.
        MenuItem* blocker = MenuItem::createFullSize();
        blocker->setAnchorPoint(Point(0, 0));
        Menu* blockMenu = Menu::create(blocker, nullptr);
        blockMenu->setPosition(Point(0, 0));
        p->addChild(blockMenu);

        MenuItem* close = MenuItem::create(p, engine::objectHandler(&Popup::OnClose));
        close->setContentSize(Size(80, 80));
        close->setPosition(Point(500, 900));
        close->setTag(kCloseItemTag);
        Menu* closeMenu = Menu::create(close, nullptr);
        closeMenu->setPosition(Point(0, 0));
        // The higher order puts the button's menu above the blocker's; both share one priority, so
        // order decides which gets the tap.
        p->addChild(closeMenu, 1, kCloseMenuTag);
        p->autorelease();
        return p;
    }
    void OnClose(Ref*) {
        // Comes before the removal, which drops the parent's hold on the popup; nothing may touch
        // the popup after that line.
        engine::messageBox("closed", "popup");
        removeFromParentAndCleanup(true);
    }
};

// The scene's own back handling: an open popup closes, otherwise the back
// key counts.
class Screen : public Layer {
public:
    static Screen* create() {
        auto* s = new Screen;
        s->init();
        s->setKeypadEnabled(true);
        MenuItem* open = MenuItem::create(s, engine::objectHandler(&Screen::OnOpen));
        open->setContentSize(Size(120, 60));
        open->setPosition(Point(200, 300));
        Menu* menu = Menu::create(open, nullptr);
        menu->setPosition(Point(0, 0));
        s->addChild(menu);
        s->autorelease();
        return s;
    }
    void OnOpen(Ref*) {
        engine::log("popup opened");
        // The popup becomes a sibling of the screen, not its child, and the tag is how
        // keyBackClicked finds it again.
        getParent()->addChild(Popup::create(), 10, kPopupTag);
    }
    void keyBackClicked() override {
        if (auto* popup = getParent()->getChildByTag(kPopupTag))
            popup->removeFromParentAndCleanup(true);
        else
            ++backs;
    }
    int backs = 0;
};

TEST(HarnessTest, DrivesAMenuUnderAPopupWithTapsAndTheBackKey) {
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    Screen* screen = Screen::create();
    scene->addChild(screen);
    h.Run(scene);
    ASSERT_EQ(h.RunningScene(), scene);

    h.Tap(Point(200, 300));
    EXPECT_TRUE(h.capture().logged("popup opened"));
    ASSERT_NE(Harness::FindByTagPath(scene, {kPopupTag, kCloseMenuTag, kCloseItemTag}), nullptr);

    h.Tap(Point(200, 300));  // the popup's blocker eats it
    // Were the tap to get through, OnOpen would add a second popup and the count would be 2.
    EXPECT_EQ(Harness::FindAllByType<Popup>(scene).size(), 1u);

    h.PressBack();
    EXPECT_EQ(Harness::FindByType<Popup>(scene), nullptr);
    EXPECT_EQ(screen->backs, 0);
    h.PressBack();
    EXPECT_EQ(screen->backs, 1);

    h.Tap(Point(200, 300));
    h.TapNode(Harness::FindByTagPath(scene, {kPopupTag, kCloseMenuTag, kCloseItemTag}));
    EXPECT_EQ(Harness::FindByType<Popup>(scene), nullptr);
    ASSERT_EQ(h.capture().boxes().size(), 1u);
    EXPECT_EQ(h.capture().boxes()[0].text, "closed");

    // The popup took its two menus with it, which leaves the screen's own.
    EXPECT_EQ(Harness::FindAllByType<Menu>(scene).size(), 1u);
    EXPECT_EQ(Harness::FindByType<Screen>(scene), screen);
    EXPECT_EQ(Harness::FindByTagPath(scene, {kPopupTag, 77}), nullptr);
}

TEST(HarnessTest, ClockStepsWholeFramesOfASixtiethOfASecond) {
    Harness h;
    h.Run(engine::Scene::create());
    unsigned long start = h.director().getTotalFrames();
    double t0 = h.Now();

    // 0.5 * 60 gives 30 frames; three more make 33, or 0.55 seconds on the clock.
    h.StepSeconds(0.5);
    EXPECT_EQ(h.director().getTotalFrames() - start, 30u);
    h.StepFrames(3);
    EXPECT_EQ(h.director().getTotalFrames() - start, 33u);
    EXPECT_NEAR(h.Now() - t0, 33 * Harness::kFrameSeconds, 1e-9);
    EXPECT_NEAR(h.director().getDeltaTime(), Harness::kFrameSeconds, 1e-6);
}

TEST(HarnessTest, SetsTheGamesWindowAndRestoresFilesWhenDone) {
    engine::FileUtils& files = engine::FileUtils::shared();
    // Made-up paths that the harness must put back; they are not empty, so a harness that merely
    // cleared the settings would be caught.
    files.setSearchPaths({"/nowhere/"});
    files.setWritablePath("/also/nowhere/");
    std::string writable;
    {
        Harness h(Size(1080, 1920));
        EXPECT_EQ(h.WinSize(), Size(640, 640.0f * 1920 / 1080));
        writable = h.WritablePath();
        EXPECT_EQ(files.writablePath(), writable);
        EXPECT_TRUE(std::filesystem::is_directory(writable));
        ASSERT_TRUE(h.AddPicture("dot.png", 4, 2));
        EXPECT_FALSE(files.fullPathForFilename("dot.png").empty());
        EXPECT_FALSE(files.fullPathForFilename("atlas/shapes.plist").empty());
    }
    EXPECT_FALSE(std::filesystem::exists(writable));
    EXPECT_EQ(files.searchPaths(), std::vector<std::string>{"/nowhere/"});
    EXPECT_EQ(files.writablePath(), "/also/nowhere/");
    // The file settings are shared by the whole process, so later tests would otherwise see the
    // made-up paths.
    files.setSearchPaths({});
    files.setWritablePath("");
}

}  // namespace
