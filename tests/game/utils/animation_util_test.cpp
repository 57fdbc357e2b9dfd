/*
 * Checks that numbered sprite frames are gathered in the right order and turned into an animation
 * with the right timing. The fixture registers three frames in the shared cache under formatted
 * names, and AnimationUtil looks them up by the same pattern. Each frame carries its number as the
 * x of its rectangle, so an order can be compared as plain integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/base/Array.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/Harness.h"
#include "utils/animation_util.h"

namespace {

class AnimationUtilTest : public ::testing::Test {
protected:
    // Frames "walk_01.png" ... "walk_03.png", told apart by their x.
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            // No texture is needed, since these tests read only the rectangle.
            auto* frame = engine::SpriteFrame::create(nullptr, engine::Rect(static_cast<float>(i), 0, 4, 4));
            engine::SpriteFrameCache::shared().addSpriteFrame(frame, "walk_0" + std::to_string(i) + ".png");
        }
    }

    static std::vector<int> Numbers(const engine::Array* frames) {
        std::vector<int> out;
        for (engine::Ref* obj : *frames)
            out.push_back(static_cast<int>(engine::as<engine::SpriteFrame>(obj)->rect().origin.x));
        return out;
    }

    // Members are built in declaration order, so the harness exists before SharedUtil is first
    // called here.
    testing_support::Harness h;
    AnimationUtil* util = AnimationUtil::SharedUtil();
};

TEST_F(AnimationUtilTest, FramesRunForwardsThenBackThenTheFirstAgain) {
    struct Case {
        bool appendFirst;
        bool reverse;
        std::vector<int> order;
    };
    // The backward run repeats the last frame, giving 3, 3 in the middle. The extra first frame is
    // added after it, so both flags together end in 1, 1.
    const Case cases[] = {
        {false, false, {1, 2, 3}},
        {false, true, {1, 2, 3, 3, 2, 1}},
        {true, false, {1, 2, 3, 1}},
        {true, true, {1, 2, 3, 3, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        auto frames = engine::RefPtr<engine::Array>::adopt(
            util->MakeFrames("walk", "%s_%02d.png", 3, c.appendFirst, c.reverse));
        // The caller receives the only reference, which is why the result is adopted and not
        // retained again.
        EXPECT_EQ(frames->referenceCount(), 1u);
        EXPECT_EQ(Numbers(frames.get()), c.order);
    }
    EXPECT_TRUE(h.AssertTexts().empty());
}

TEST_F(AnimationUtilTest, MissingFrameIsReportedAndLeftOut) {
    auto frames =
        engine::RefPtr<engine::Array>::adopt(util->MakeFrames("walk", "%s_%02d.png", 4, false, false));
    // Asking for 4 frames looks for "walk_04.png", which was not registered. The three found are
    // kept.
    EXPECT_EQ(Numbers(frames.get()), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(h.AssertTexts().size(), 1u);
    // rfind with position 0 tests for a prefix, so the line number that follows may change freely.
    EXPECT_EQ(h.AssertTexts()[0].rfind("utils/animation_util function:AddSpriteFrameToArray line:", 0), 0u);
}

TEST_F(AnimationUtilTest, AnimationShowsEachFrameForDelayDisplayFrames) {
    // The delay is derived from this interval, so it is set before the animation is made: 4
    // display frames at 1/60 s give 4/60 s per frame.
    h.director().setAnimationInterval(1.0 / 60);
    auto animation = engine::RefPtr<engine::Animation>::adopt(
        util->MakeAnimationWithReverse("walk", "%s_%02d.png", 3, 4));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->referenceCount(), 1u);
    EXPECT_EQ(animation->getFrames().size(), 6u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 4.0f / 60);
    // The six frames are 1, 2, 3, 3, 2, 1, so index 3 is where the backward run starts.
    EXPECT_EQ(animation->getFrames()[3]->getSpriteFrame()->rect().origin.x, 3);
}

TEST(AnimationUtilSingletonTest, SharedUtilIsOneInstance) {
    EXPECT_NE(AnimationUtil::SharedUtil(), nullptr);
    EXPECT_EQ(AnimationUtil::SharedUtil(), AnimationUtil::SharedUtil());
}

}  // namespace
