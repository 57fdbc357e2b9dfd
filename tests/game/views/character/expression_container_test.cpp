// The emotion marks on a portrait.

#include "views/character/expression_container.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/ui/UiEnvironment.h"
#include "views/character/character_entity.h"

namespace {

// Hangs the container under the base of a portrait, while ShowExpression() is also given the
// portrait itself, which feel 1 moves. The portrait stands at (320, 100), the starting point for
// the shake checks.
class ExpressionContainerTest : public ::testing::Test {
protected:
    ExpressionContainerTest() {
        scene_ = engine::Scene::create();
        h().Run(scene_.get());
        container_ = engine::RefPtr<ExpressionContainer>::adopt(new ExpressionContainer);
        EXPECT_TRUE(container_->init());
        portrait_ = engine::RefPtr<CharacterEntity>::adopt(new CharacterEntity);
        portrait_->init("ch_hana", 1, 150, 250, 3, 3);
        portrait_->setPosition(engine::Point(320, 100));
        scene_->addChild(portrait_.get());
        // Where the dialogue puts it.
        portrait_->base()->addChild(container_.get());
    }
    testing_support::Harness& h() { return env_.harness(); }

    testing_support::UiEnvironment env_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<ExpressionContainer> container_;
    engine::RefPtr<CharacterEntity> portrait_;
};

TEST_F(ExpressionContainerTest, EachFeelPutsItsMarkOnTheTopEdgeOfThePortrait) {
    // The base is 360 x 520; the marks' sizes are the art's.
    const struct {
        int feel;
        const char* frame;
        engine::Point anchor;
        // Depends on the anchor beside it: feel 2 has its top centre at (180, 520), which is half
        // the base's width and its full height.
        engine::Point position;
    } cases[] = {
        {1, "expression_surprise.png", {1, 0}, {60, 440}},
        {2, "expression_anger_01.png", {0.5f, 1}, {180, 520}},
        {3, "expression_mix_01.png", {0, 1}, {-22.5f, 520}},
        {4, "expression_shock.png", {1, 0}, {67.5f, 430}},
        {5, "expression_wonder.png", {0.5f, 0}, {20, 440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feel);
        container_->ShowExpression(c.feel, portrait_.get());
        // The cases run on one container without clearing it, so a count of 1 also shows that each
        // call removes the mark before it.
        ASSERT_EQ(container_->getChildrenCount(), 1u);
        auto* mark = dynamic_cast<engine::Sprite*>(container_->getChildren().front());
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark, container_->Mark(c.feel));
        EXPECT_TRUE(mark->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(c.frame)));
        EXPECT_EQ(mark->getAnchorPoint(), c.anchor);
        EXPECT_EQ(mark->getPosition(), c.position);
    }
}

TEST_F(ExpressionContainerTest, FeelWithoutAMarkClearsThePreviousOne) {
    container_->ShowExpression(2, portrait_.get());
    // The values lie just outside 1 to 5 on both sides, with one beyond the end. Only the first
    // finds a mark to clear; the others meet an empty container.
    for (int feel : {0, 6, -1}) {
        container_->ShowExpression(feel, portrait_.get());
        EXPECT_EQ(container_->getChildrenCount(), 0u);
    }
    EXPECT_EQ(portrait_->getPosition(), engine::Point(320, 100));
}

TEST_F(ExpressionContainerTest, SurpriseShakesThePortraitFromWhereItStands) {
    container_->ShowExpression(1, portrait_.get());
    h().StepFrames(20);
    // A shake ends 4 points left of where it began, and the next starts from there and not from
    // the first place: 320, 316, 312.
    EXPECT_EQ(portrait_->getPosition(), engine::Point(316, 100));
    container_->ShowExpression(1, portrait_.get());
    h().StepFrames(20);
    EXPECT_EQ(portrait_->getPosition(), engine::Point(312, 100));
    // The mark faded in again and stays once its action is over.
    h().StepFrames(40);
    ASSERT_EQ(container_->getChildrenCount(), 1u);
    EXPECT_EQ(container_->Mark(1)->getOpacity(), 255);
}

TEST_F(ExpressionContainerTest, AngerPlaysItsFramesAndTheMarkStays) {
    container_->ShowExpression(2, portrait_.get());
    engine::Sprite* mark = container_->Mark(2);
    h().StepFrames(30);
    // Midway the test asks only that the first picture is gone, so it does not depend on which
    // frame is up at that moment.
    EXPECT_FALSE(mark->isFrameDisplayed(
        engine::SpriteFrameCache::shared().spriteFrameByName("expression_anger_01.png")));
    h().StepFrames(40);
    // After 70 frames in all the mark shows picture 15 and is still a child of the container, so
    // playing the frames does not take it away.
    EXPECT_TRUE(mark->isFrameDisplayed(
        engine::SpriteFrameCache::shared().spriteFrameByName("expression_anger_15.png")));
    EXPECT_EQ(mark->getParent(), container_.get());
}

}  // namespace
