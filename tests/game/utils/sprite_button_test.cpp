/*
 * Exercises SpriteButton from press to release: its look, scale, click sound, callbacks and touch
 * claiming. SetUp registers two frames with textures of their own, so a look can be told by
 * comparing texture pointers, and Button builds a button that reports to the shared Listener. The
 * listener notes the texture at the moment of each callback, because the button may have changed
 * it again by the time the touch is over. A TouchProbe behind the button shows whether a touch was
 * swallowed.
 */
#include "utils/sprite_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"

using testing_support::TouchProbe;
using Names = std::vector<std::string>;

namespace {

class Listener : public engine::Ref {
public:
    void Began(engine::Ref* sender) { Hear("began", sender); }
    void Moved(engine::Ref* sender) { Hear("moved", sender); }
    void Ended(engine::Ref* sender) { Hear("ended", sender); }
    void Hear(const char* what, engine::Ref* sender) {
        // The cast is unchecked, so a Listener may be attached to SpriteButtons only.
        auto* button = static_cast<SpriteButton*>(sender);
        calls.push_back(what);
        looks.push_back(button->getTexture());
        // Overwritten by each callback, so after a whole press it describes the last one, when the
        // ended touch is available.
        ended_touch_seen = button->ended_touch() != nullptr;
    }
    Names calls;
    // Borrowed pointers, compared by address and not dereferenced.
    std::vector<engine::Texture2D*> looks;
    bool ended_touch_seen = false;
};

class SpriteButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        normal_ = AddFrame("btn_normal.png", 255);
        selected_ = AddFrame("btn_selected.png", 128);
        scene_ = engine::Scene::create();
        h().Run(scene_);
        // adopt takes over the reference from new without adding one.
        listener_ = engine::RefPtr<Listener>::adopt(new Listener);
    }
    testing_support::Harness& h() { return env_.harness(); }

    // A 100 x 60 frame of its own texture.
    static engine::Texture2D* AddFrame(const char* name, std::uint8_t grey) {
        engine::Image image;
        image.width = 100;
        image.height = 60;
        // Four bytes per pixel, 24000 in all, with alpha given the same value as the colours.
        image.rgba.assign(100 * 60 * 4, grey);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(name, image);
        // The frame is filed under the same name as its texture; Button passes that name for the
        // look it wants.
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 100, 60)), name);
        return texture;
    }

    SpriteButton* Button(const char* selected, int button_type, int animation_type, int sound, bool swallow) {
        auto* button = new SpriteButton;
        button->initBySpriteFrameByFunctions(
            "btn_normal.png", selected, listener_.get(), engine::objectHandler(&Listener::Began),
            engine::objectHandler(&Listener::Moved), engine::objectHandler(&Listener::Ended), button_type,
            animation_type, sound, swallow);
        button->setPosition(engine::Point(200, 200));
        scene_->addChild(button);
        // The scene keeps the button alive from here, so the returned pointer is borrowed and must
        // not be used after removeFromParent unless a test holds its own reference.
        button->release();
        return button;
    }

    testing_support::UiEnvironment env_;
    engine::Scene* scene_ = nullptr;
    engine::RefPtr<Listener> listener_;
    engine::Texture2D* normal_ = nullptr;
    engine::Texture2D* selected_ = nullptr;
};

TEST_F(SpriteButtonTest, PressShowsTheSelectedLookShrinksAndClicks) {
    SpriteButton* button = Button("btn_selected.png", 0, SpriteButton::kAnimationShrink, 1, false);
    h().TouchBegan(engine::Point(200, 200));
    EXPECT_EQ(button->getTexture(), selected_);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    // The sound argument 1 picks button_click1; 0 in the next test plays nothing.
    EXPECT_EQ(env_.Effects(), (Names{"button_click1"}));
    h().TouchMoved(engine::Point(205, 200));
    h().TouchEnded(engine::Point(205, 200));
    EXPECT_EQ(listener_->calls, (Names{"began", "moved", "ended"}));
    // Type 0 is normal again by the time the ended callback runs.
    EXPECT_EQ(listener_->looks.back(), normal_);
    EXPECT_TRUE(listener_->ended_touch_seen);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // No touch is kept once it is over.
    EXPECT_EQ(button->begin_touch(), nullptr);
    EXPECT_EQ(button->moved_touch(), nullptr);
    EXPECT_EQ(button->ended_touch(), nullptr);
}

TEST_F(SpriteButtonTest, ButtonOfAnotherTypeKeepsItsPressedLook) {
    SpriteButton* button = Button("btn_selected.png", 1, SpriteButton::kAnimationShrink, 0, false);
    h().Tap(engine::Point(200, 200));
    // Type 0 resets itself on release, but after a complete tap type 1 still has the selected
    // texture and the 0.9 scale.
    EXPECT_EQ(button->getTexture(), selected_);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    EXPECT_TRUE(env_.Effects().empty());
}

TEST_F(SpriteButtonTest, DisabledButtonRefusesAndTheTouchGoesOnEvenWhenItSwallows) {
    Names log;
    engine::RefPtr<TouchProbe> behind = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log, "behind", 0));
    SpriteButton* button = Button("btn_selected.png", 0, SpriteButton::kAnimationShrink, 1, true);
    button->set_enable(false);
    // A disabled button does not claim the touch, so its swallow flag has no effect and the probe
    // hears both phases.
    h().Tap(engine::Point(200, 200));
    EXPECT_TRUE(listener_->calls.empty());
    EXPECT_TRUE(env_.Effects().empty());
    EXPECT_EQ(button->getTexture(), normal_);
    EXPECT_EQ(log, (Names{"behind began", "behind ended"}));

    // Enabled, it swallows what it claims; a touch off it goes on.
    log.clear();
    button->set_enable(true);
    h().Tap(engine::Point(200, 200));
    EXPECT_TRUE(log.empty());
    h().Tap(engine::Point(400, 400));
    EXPECT_EQ(log, (Names{"behind began", "behind ended"}));
    behind->Unregister();
}

TEST_F(SpriteButtonTest, PressThatSlidesOffStillEndsWithTheCallback) {
    Button("btn_selected.png", 0, 0, 0, false);
    // Four steps give four moved calls. The finger ends far outside the 100 x 60 button, but a
    // claimed touch stays with it until release.
    h().Drag(engine::Point(200, 200), engine::Point(500, 600), 4);
    EXPECT_EQ(listener_->calls, (Names{"began", "moved", "moved", "moved", "moved", "ended"}));
}

TEST_F(SpriteButtonTest, ShrinkWithoutASelectedFrameChangesNothing) {
    SpriteButton* button = Button(nullptr, 0, SpriteButton::kAnimationShrink, 0, false);
    h().TouchBegan(engine::Point(200, 200));
    // Without a selected frame the press effect is skipped as a whole, scale included, even though
    // kAnimationShrink was asked for.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getTexture(), normal_);
    h().TouchEnded(engine::Point(200, 200));
}

TEST_F(SpriteButtonTest, CancelledTouchReturnsToTheNormalLookAndCallsNothing) {
    // Whatever the button's type: no ended callback comes to reset it.
    for (int type : {0, 1}) {
        // One listener serves both rounds, so the calls of the first must not count in the second.
        listener_->calls.clear();
        SpriteButton* button = Button("btn_selected.png", type, SpriteButton::kAnimationShrink, 0, false);
        h().TouchBegan(engine::Point(200, 200));
        ASSERT_EQ(button->getTexture(), selected_);
        h().TouchCancelled(engine::Point(200, 200));
        EXPECT_EQ(button->getTexture(), normal_) << "type " << type;
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "type " << type;
        EXPECT_EQ(listener_->calls, (Names{"began"}));
        EXPECT_EQ(button->begin_touch(), nullptr);
        button->removeFromParent();
    }
}

TEST_F(SpriteButtonTest, ButtonTakesTouchesOnlyOnStage) {
    SpriteButton* button = Button("btn_selected.png", 0, 0, 0, true);
    // removeFromParent drops the scene's reference; this one keeps the address valid for the
    // second isRegistered call.
    engine::RefPtr<SpriteButton> keep(button);
    EXPECT_TRUE(h().director().getTouchDispatcher()->isRegistered(button));
    button->removeFromParent();
    EXPECT_FALSE(h().director().getTouchDispatcher()->isRegistered(button));
}

TEST_F(SpriteButtonTest, SizedButtonHasNoLooksAndDefaults) {
    auto* button = new SpriteButton;
    // The began and moved handlers may be null; the tap then calls just the ended one. No type,
    // animation or sound is passed, so the three checks for 0 show the defaults.
    ASSERT_TRUE(button->initBySizeByFunctions(engine::Size(50, 40), listener_.get(), nullptr, nullptr,
                                              engine::objectHandler(&Listener::Ended), true));
    EXPECT_EQ(button->getContentSize(), engine::Size(50, 40));
    EXPECT_EQ(button->normal(), nullptr);
    EXPECT_EQ(button->button_type(), 0);
    EXPECT_EQ(button->animation_type(), 0);
    EXPECT_EQ(button->sound(), 0);
    EXPECT_TRUE(button->swallow());
    button->setPosition(engine::Point(100, 100));
    scene_->addChild(button);
    button->release();
    h().Tap(engine::Point(100, 100));
    EXPECT_EQ(listener_->calls, (Names{"ended"}));
}

}  // namespace
