/*
 * Puts a blocking layer into a running scene, taps the screen and steps time to see what gets past
 * it. A touch probe at priority 0 stands for the content behind the layer: an empty log means the
 * touch was swallowed, and a began and ended pair means it got through. Show and Hide switch the
 * blocking, while Run fades the picture and calls a target once the picture is opaque. The last
 * tests look at the menus themselves, one built by MakeBlockMenu and one with its own touch
 * priority.
 */
#include "utils/velto_block_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/block_menu.h"
#include "utils/sprite_button.h"
#include "utils/velto_menu.h"

using testing_support::TouchProbe;
using Names = std::vector<std::string>;

namespace {

// Callback target for Run that keeps the objects it was called with and the picture's opacity at
// that moment. An opacity of -1 means no call yet, or no layer or picture to read. The layer
// pointer holds no reference, so the layer has to outlive the calls.
class Curtain : public engine::Ref {
public:
    void Swap(engine::Ref* object) {
        calls.push_back(object);
        if (layer) opacity_at_call = layer->bg() ? layer->bg()->getOpacity() : -1;
    }
    std::vector<engine::Ref*> calls;
    VeltoBlockLayer* layer = nullptr;
    int opacity_at_call = -1;
};

// The environment is declared first and so destroyed last, after the probe and the log that the
// probe writes to. TearDown takes the probe off the dispatcher while all of them still exist.
class VeltoBlockLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        h().Run(scene_);
        behind_ = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log_, "behind", 0));
    }
    void TearDown() override { behind_->Unregister(); }
    testing_support::Harness& h() { return env_.harness(); }

    // The scene becomes the only owner: addChild takes its own reference and release gives up the
    // one from new. The returned pointer is good only while the layer stays in the scene.
    VeltoBlockLayer* Layer(int type) {
        auto* layer = new VeltoBlockLayer;
        layer->init(type);
        scene_->addChild(layer);
        layer->release();
        return layer;
    }

    testing_support::UiEnvironment env_;
    engine::Scene* scene_ = nullptr;
    Names log_;
    engine::RefPtr<TouchProbe> behind_;
};

TEST_F(VeltoBlockLayerTest, TypePicksThePictureAndTheMenuEatsTouches) {
    const std::pair<int, const char*> cases[] = {
        {1, "block_bg_50.png"}, {2, "block_bg_70.png"}, {3, "block_bg_100.png"}, {7, "block_bg_50.png"}};
    // Type 7 has no picture of its own and falls back to that of type 1.
    for (const auto& [type, picture] : cases) {
        VeltoBlockLayer* layer = Layer(type);
        ASSERT_NE(layer->bg(), nullptr);
        EXPECT_STREQ(layer->bg()->normal(), picture);
        // The picture takes no touches after init, so the blocking checked below comes from the
        // menu alone.
        EXPECT_FALSE(layer->bg()->enable());
        EXPECT_EQ(layer->bg()->getPosition(),
                  engine::Point(h().WinSize().width / 2, h().WinSize().height / 2));
        EXPECT_EQ(layer->menu()->getZOrder(), VeltoBlockLayer::kMenuZOrder);
        layer->removeFromParent();
    }
    // Blocks right after init, with no call to Show.
    Layer(1);
    h().Tap(engine::Point(10, 10));
    h().Tap(engine::Point(630, 1000));
    EXPECT_TRUE(log_.empty());
}

TEST_F(VeltoBlockLayerTest, HideAfterShowLetsTouchesThroughWhileTheLayerStays) {
    VeltoBlockLayer* layer = Layer(1);
    layer->Show();
    layer->Hide();
    // The layer itself stays visible, so its visibility cannot be used to tell whether it blocks.
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(layer->bg()->isVisible());
    h().Tap(engine::Point(300, 300));
    EXPECT_EQ(log_, (Names{"behind began", "behind ended"}));
    layer->Show();
    log_.clear();
    h().Tap(engine::Point(300, 300));
    EXPECT_TRUE(log_.empty());
}

TEST_F(VeltoBlockLayerTest, ShownCurtainPictureClaimsTouchesAheadOfButtons) {
    VeltoBlockLayer* layer = Layer(3);
    layer->Show();
    EXPECT_TRUE(layer->bg()->enable());
    // Its picture is a swallowing button at the button priority.
    engine::RefPtr<TouchProbe> button =
        engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log_, "button", SpriteButton::kTouchPriority + 1));
    // Lower priority values are served first, so the probe at kTouchPriority + 1 comes directly
    // after the picture and would log the tap if the picture let it go.
    h().Tap(engine::Point(300, 300));
    EXPECT_TRUE(log_.empty());
    button->Unregister();
}

TEST_F(VeltoBlockLayerTest, CurtainOpaqueAtOnceForDurationZero) {
    VeltoBlockLayer* layer = Layer(3);
    engine::RefPtr<Curtain> curtain = engine::RefPtr<Curtain>::adopt(new Curtain);
    curtain->layer = layer;
    engine::RefPtr<engine::Ref> story = engine::RefPtr<engine::Ref>::adopt(new engine::Ref);
    layer->Show();
    layer->Run(curtain.get(), engine::objectHandler(&Curtain::Swap), story.get(), 0);
    EXPECT_EQ(layer->bg()->getOpacity(), 255);
    // The callback may come a little after Run returns; two frames are enough for it.
    h().StepFrames(2);
    ASSERT_EQ(curtain->calls, (std::vector<engine::Ref*>{story.get()}));
    EXPECT_EQ(curtain->opacity_at_call, 255);
    // Half the opacity after 0.65 s fits a fade-out of about 1.3 s. The tolerance of 12 out of 255
    // allows for roughly 0.06 s of frame rounding.
    h().StepSeconds(0.65);
    EXPECT_NEAR(layer->bg()->getOpacity(), 128, 12);
    // Now 1.35 s into the fade, just past its end: the picture is hidden and the menu stops
    // blocking without a call to Hide.
    h().StepSeconds(0.7);
    EXPECT_FALSE(layer->bg()->isVisible());
    EXPECT_FALSE(layer->menu()->isEnabled());
}

TEST_F(VeltoBlockLayerTest, CurtainWithDurationStartsHalfWayAndFadesInFirst) {
    VeltoBlockLayer* layer = Layer(3);
    engine::RefPtr<Curtain> curtain = engine::RefPtr<Curtain>::adopt(new Curtain);
    curtain->layer = layer;
    layer->Show();
    layer->Run(curtain.get(), engine::objectHandler(&Curtain::Swap), nullptr, 0.5f);
    EXPECT_EQ(layer->bg()->getOpacity(), 128);
    // The fade-in takes the given 0.5 s, so nothing is called at 0.4 s and the single call has
    // come by 0.55 s, with the picture fully opaque.
    h().StepSeconds(0.4);
    EXPECT_TRUE(curtain->calls.empty());
    h().StepSeconds(0.15);
    ASSERT_EQ(curtain->calls.size(), 1u);
    EXPECT_EQ(curtain->opacity_at_call, 255);
}

TEST_F(VeltoBlockLayerTest, CurtainWithoutAPictureStillRunsItsCallback) {
    VeltoBlockLayer* layer = Layer(3);
    layer->bg()->removeFromParent();
    // Taken from its parent first and then dropped by the layer, so neither still holds the
    // picture.
    layer->set_bg(nullptr);
    engine::RefPtr<Curtain> curtain = engine::RefPtr<Curtain>::adopt(new Curtain);
    engine::RefPtr<engine::Ref> story = engine::RefPtr<engine::Ref>::adopt(new engine::Ref);
    layer->Show();
    layer->Run(curtain.get(), engine::objectHandler(&Curtain::Swap), story.get(), 0);
    // With nothing to fade, the callback runs inside Run itself: no frame is stepped before this
    // check. The menu is released at once too, or the layer would go on blocking.
    EXPECT_EQ(curtain->calls, (std::vector<engine::Ref*>{story.get()}));
    EXPECT_FALSE(layer->menu()->isEnabled());
}

TEST_F(VeltoBlockLayerTest, TransparentLayerStillBlocks) {
    VeltoBlockLayer* layer = Layer(1);
    // Opacity changes only the look; touches are still swallowed at 0.
    layer->SetOpacity(0);
    EXPECT_EQ(layer->bg()->getOpacity(), 0);
    h().Tap(engine::Point(300, 300));
    EXPECT_TRUE(log_.empty());
}

TEST_F(VeltoBlockLayerTest, BlockMenuHoldsOneEnabledItemAndBelongsToTheCaller) {
    engine::Menu* menu =
        MakeBlockMenu(engine::Size(100, 50), engine::Point(0.5f, 0.5f), engine::Point(200, 300));
    // The caller holds the single reference and must release it after addChild, as done below.
    EXPECT_EQ(menu->referenceCount(), 1u);
    EXPECT_EQ(menu->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(menu->getTouchPriority(), engine::kMenuHandlerPriority);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = static_cast<engine::MenuItem*>(menu->getChildren().front());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(item->getPosition(), engine::Point(200, 300));
    scene_->addChild(menu);
    menu->release();
    // The item is centred on (200, 300) and 100 wide, so it spans x from 150 to 250. The first tap
    // is swallowed; the second, at 260, passes beside it and leaves the only pair in the log.
    h().Tap(engine::Point(200, 300));
    h().Tap(engine::Point(260, 300));
    EXPECT_EQ(log_, (Names{"behind began", "behind ended"}));
}

// Both items cover the same square from (0, 0) to (100, 100), so the tap at (50, 50) hits both and
// only the menu priority decides who gets it.
TEST_F(VeltoBlockLayerTest, MenuAtMinus127IsServedAfterEveryMenuAtMinus128) {
    Names taps;
    struct Tapper : engine::Ref {
        Names* taps;
        std::string name;
        void Tap(engine::Ref*) { taps->push_back(name); }
    };
    engine::RefPtr<Tapper> place = engine::RefPtr<Tapper>::adopt(new Tapper);
    place->taps = &taps;
    place->name = "place item";
    engine::RefPtr<Tapper> top = engine::RefPtr<Tapper>::adopt(new Tapper);
    top->taps = &taps;
    top->name = "top menu";
    auto item = [](Tapper* t) {
        engine::MenuItem* i = engine::MenuItem::create(t, engine::objectHandler(&Tapper::Tap));
        i->setContentSize(engine::Size(100, 100));
        i->setAnchorPoint(engine::Point(0, 0));
        i->setPosition(engine::Point(0, 0));
        return i;
    };
    // Registered later, but at a higher priority value.
    engine::Menu* menu = engine::Menu::create(item(top.get()));
    menu->setPosition(engine::Point(0, 0));
    scene_->addChild(menu);
    // The item list ends with nullptr.
    VeltoMenu* items = VeltoMenu::create(-127, item(place.get()), nullptr);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getTouchPriority(), -127);
    items->setPosition(engine::Point(0, 0));
    scene_->addChild(items);
    h().Tap(engine::Point(50, 50));
    EXPECT_EQ(taps, (Names{"top menu"}));
    // A disabled menu no longer claims touches, so the same tap now falls through to the menu at
    // -127.
    menu->setEnabled(false);
    h().Tap(engine::Point(50, 50));
    EXPECT_EQ(taps, (Names{"top menu", "place item"}));
}

}  // namespace
