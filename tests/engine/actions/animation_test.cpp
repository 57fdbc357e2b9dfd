/*
 * Plays Animate actions on a sprite and checks which frame it shows at chosen times. The fixture
 * cuts a one-row texture into one-pixel frames, so the x origin of the sprite's texture rect is
 * the number of the frame on show. Tests build an Animation, wrap it in Animate and hand it mostly
 * to expectFramesAt, which starts the action and steps it from one time to the next. The sprite
 * begins on an extra frame that the animations don't use, which makes the change to frame 0
 * visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "action_probes.h"
#include "engine/actions/Animation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

using namespace engine;
using namespace action_probes;

namespace {

constexpr int kFrameCount = 4;
constexpr int kOriginalColumn = kFrameCount;  // the sprite's own frame

// Frame i is column i of a one-row texture, so the sprite's texture rect
// tells which frame it shows.
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto image = std::make_shared<Image>();
        image->width = kFrameCount + 1;
        image->height = 1;
        // Four bytes per pixel, so the 5 by 1 image needs 20.
        image->rgba.assign(static_cast<std::size_t>(image->width) * 4, 255);
        texture = Texture2D::create(image, 1);
        // Runs up to and including kFrameCount: frames 0 to 3 are for the animations and frame 4
        // is the sprite's own.
        for (int i = 0; i <= kFrameCount; ++i)
            frames.emplace_back(SpriteFrame::create(texture.get(), Rect(static_cast<float>(i), 0, 1, 1)));
        sprite = Sprite::createWithSpriteFrame(frames[kOriginalColumn].get());
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the sprite without a check.
        ASSERT_TRUE(sprite);
    }
    void TearDown() override { AutoreleasePool::drainMain(); }

    int shownFrame() const { return static_cast<int>(sprite->getTextureRect().origin.x); }

    // Frames 0..n-1 with the given delay units each.
    Animation* animationWithUnits(const std::vector<float>& units, float delayPerUnit,
                                  unsigned int loops = 1) {
        // Unit i goes with frame i, without a bounds check. More than kFrameCount units would
        // bring in the sprite's own frame, and the tests could no longer tell it from the
        // animation.
        auto* list = Array::create();
        for (std::size_t i = 0; i < units.size(); ++i)
            list->addObject(AnimationFrame::create(frames[i].get(), units[i]));
        return Animation::create(list, delayPerUnit, loops);
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<Sprite> sprite;
};

struct FrameAt {
    // Time since the start, not since the entry before. Entries must be in rising order, because
    // the step is the difference between neighbours.
    float seconds;
    int frame;
};

int column(const Sprite* s) {
    return static_cast<int>(s->getTextureRect().origin.x);
}

// Starts the action and checks the frame shown at each time, in order.
void expectFramesAt(Action* animate, Sprite* sprite, const std::vector<FrameAt>& timeline) {
    animate->startWithTarget(sprite);
    // Uses up the first step, whose time is not counted. Without it the first entry would be
    // checked at time 0.
    animate->step(0);
    float now = 0;
    for (const FrameAt& at : timeline) {
        // Turns absolute times into steps: entries at 0.05 and 0.125 s give steps of 0.05 and
        // 0.075 s.
        animate->step(at.seconds - now);
        now = at.seconds;
        EXPECT_EQ(column(sprite), at.frame) << "at " << at.seconds << " s";
    }
}

TEST_F(AnimateTest, ShowsFramesInOrderForTheirDelayUnits) {
    // 0.1 s per unit: frame 0 for 0.1 s, frame 1 for 0.2 s, frame 2 for 0.1 s.
    auto* animate = Animate::create(animationWithUnits({1, 2, 1}, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    // The times keep clear of the frame changes at 0.1 and 0.3 s, where float rounding could fall
    // on either side.
    expectFramesAt(animate, sprite.get(),
                   {{0.05f, 0}, {0.125f, 1}, {0.25f, 1}, {0.3125f, 2}, {0.375f, 2}, {0.4f, 2}});
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, SpriteFramesWithOneDelayAndLoops) {
    auto* list = Array::create();
    for (int i = 0; i < 3; ++i) list->addObject(frames[static_cast<std::size_t>(i)].get());
    // The animation's duration covers one pass, 3 * 0.25 s, and Animate multiplies it by the
    // loops. At 0.875 s the second pass is 0.125 s old and shows frame 0; at 1.5 s the last frame
    // stays instead of wrapping round to the first.
    auto* animation = Animation::createWithSpriteFrames(list, 0.25f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75f);
    auto* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    expectFramesAt(animate, sprite.get(), {{0.125f, 0}, {0.625f, 2}, {0.875f, 0}, {1.375f, 2}, {1.5f, 2}});
}

TEST_F(AnimateTest, FirstStepShowsTheFirstFrame) {
    auto* animate = Animate::create(animationWithUnits({1, 1}, 0.5f));
    // Starting alone leaves the sprite as it was; the first step changes the frame.
    animate->startWithTarget(sprite.get());
    EXPECT_EQ(shownFrame(), kOriginalColumn);
    animate->step(0.3f);  // the first step's time precedes the start
    EXPECT_EQ(shownFrame(), 0);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnStopWhenAsked) {
    for (bool restore : {false, true}) {
        Animation* animation = animationWithUnits({1, 1}, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        auto* animate = Animate::create(animation);
        // The first round leaves the sprite on frame 1, so its own frame is put back before the
        // next start.
        sprite->setDisplayFrame(frames[kOriginalColumn].get());
        runTo(animate, sprite.get(), 1);
        EXPECT_EQ(shownFrame(), 1);
        // Running out is not enough to bring the old frame back: the sprite shows frame 1 until
        // stop.
        animate->stop();
        EXPECT_EQ(shownFrame(), restore ? kOriginalColumn : 1) << "restore " << restore;
    }
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    auto* back = Animate::create(animationWithUnits({1, 2, 1}, 0.1f))->reverse();
    ASSERT_NE(back, nullptr);
    // The delays move with their frames: frame 2 for 0.1 s, frame 1 for 0.2 s, then frame 0 for
    // 0.1 s.
    expectFramesAt(back, sprite.get(), {{0.05f, 2}, {0.125f, 1}, {0.3125f, 0}});
}

TEST_F(AnimateTest, RunsAgainFromTheFirstFrameInsideRepeat) {
    auto* repeat = Repeat::create(Animate::create(animationWithUnits({1, 1, 1}, 0.25f)), 2);
    // A pass lasts 0.75 s. At exactly 0.75 s the second pass has begun and shows frame 0, while at
    // 1.5 s no pass follows and frame 2 stays.
    expectFramesAt(repeat, sprite.get(), {{0.625f, 2}, {0.75f, 0}, {1.125f, 1}, {1.5f, 2}});
}

TEST_F(AnimateTest, DoesNothingOnANodeThatIsNotASprite) {
    RefPtr<Node> node(Node::create());
    auto* animate = Animate::create(animationWithUnits({1}, 0.1f));
    // The action still runs out its time on a plain node, so a sequence holding it would not get
    // stuck.
    runTo(animate, node.get(), 1);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
