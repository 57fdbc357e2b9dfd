/*
 * Checks the achievement tile by itself: how it turns a count in the player's data into a grade,
 * which pieces or whole picture it then shows, when its highlight blinks or its sparkle plays, and
 * how a touch selects it. A test first sets the player's data and then puts a tile on stage,
 * because the tile grades itself on entry and stores the result. That order decides whether the
 * tile sees a change between the stored grade and the new one. Animations are checked by stepping
 * frames by hand.
 */
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/static/achievement_static.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"
#include "../collection_popup/collection_test_support.h"

namespace {

using collection_testing::Achievement;

// One category of five goals, the perfect puzzles (category 1), counted by
// the player's list of puzzle keys; a second category beside it.
class AchievementTileTest : public collection_testing::CollectionTest {
protected:
    // The goals are fixed here so that the counts in the tests have known grades: with goals 1, 5,
    // 10, 30 and 50, a count of 4 gives grade 1 and a count of 10 gives grade 3.
    void SetUp() override {
        Start([](engine::Dictionary* data) {
            SetCategory(data, "achievements",
                        {Achievement(1, {1, 5, 10, 30, 50}), Achievement(2, {1, 2})});
        });
        // No board is opened in these tests, so the atlas is loaded here, before the first tile is
        // built.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(AchievementPopupLayer::kAtlas);
    }

    // Starts from an empty list each time, so the count is exact and not added to an earlier one.
    // The keys differ (p_0, p_1 and so on), so no entry repeats another.
    void SetCount(unsigned int count) {
        user()->set_perfect_puzzles(engine::Array::create(), true);
        for (unsigned int i = 0; i < count; ++i) user()->AddToPerfectPuzzle(("p_" + std::to_string(i)).c_str());
    }
    // Categories count from 1 and the grade list from 0, so category 2 is kept at index 1. The
    // category must be at least 1, as 0 would wrap round to a huge index. Call it before Show,
    // which overwrites the stored grade.
    void SetStoredGrade(int category, int grade) {
        user()->GetAchievementGradeByCategory(category);  // makes the grade list
        user()->achievement_grades()->replaceObjectAtIndex(static_cast<std::size_t>(category - 1),
                                                           engine::Integer::create(grade));
    }
    // A tile put on stage: it grades itself as it enters.
    AchievementEntity* Show(const char* key = "acvm_1") {
        // The smart pointer takes over the reference made by new and drops it on return. From then
        // on the scene holds the tile, so the returned pointer is good until the tile leaves its
        // parent, unless the caller keeps a reference.
        auto tile = engine::RefPtr<AchievementEntity>::adopt(new AchievementEntity);
        tile->initBySystemKey(key);
        tile->setPosition(engine::Point(100, 900));
        scene_->addChild(tile.get());
        return tile.get();
    }
    static std::vector<int> PieceOpacities(AchievementEntity* tile) {
        std::vector<int> opacities;
        for (engine::Ref* piece : *tile->pieces()) opacities.push_back(engine::as<engine::Node>(piece)->getOpacity());
        return opacities;
    }
};

TEST_F(AchievementTileTest, GradeIsTheNumberOfGoalsReachedAndShowsThatManyPieces) {
    const struct {
        unsigned int count;
        int grade;
        std::vector<int> pieces;
        int origin;
    } cases[] = {
        {0, 0, {0, 0, 0, 0, 0}, 0},
        {4, 1, {255, 0, 0, 0, 0}, 0},
        {10, 3, {255, 255, 255, 0, 0}, 0},  // a count equal to a goal reaches it
        {50, 5, {0, 0, 0, 0, 0}, 255},      // every goal: the whole picture alone
        {60, 5, {0, 0, 0, 0, 0}, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The stored grade carries over from row to row. That does no harm here, since only the
        // resulting grade and pictures are compared, not the blink.
        SetCount(c.count);
        AchievementEntity* tile = Show();
        EXPECT_EQ(tile->next_grade(), c.grade);
        EXPECT_EQ(tile->current_num(), c.count);
        EXPECT_EQ(user()->GetAchievementGradeByCategory(1), c.grade);
        EXPECT_EQ(PieceOpacities(tile), c.pieces);
        EXPECT_EQ(tile->origin()->getOpacity(), c.origin);
        EXPECT_EQ(tile->getOpacity(), 0) << "the highlight starts hidden";
        // Takes the tile off the stage so that the next row's tile stands there alone.
        tile->removeFromParent();
    }
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(AchievementTileTest, GradeThatChangedSinceItWasStoredBlinksInEitherDirection) {
    const struct {
        unsigned int count;
        int stored;
        // The last row is a drop: a count of 4 reaches only the first goal, so grade 1 meets a
        // stored 3 and the tile blinks just as it does for a rise.
        bool blinks;
    } cases[] = {{0, 0, false}, {4, 1, false}, {10, 1, true}, {4, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " stored " << c.stored);
        SetCount(c.count);
        SetStoredGrade(1, c.stored);
        AchievementEntity* tile = Show();
        EXPECT_EQ(tile->animating(), c.blinks);
        EXPECT_EQ(tile->numberOfRunningActions() > 0, c.blinks);
        // A second up, a second down.
        h().StepFrames(60);
        // After 60 frames a blinking highlight is near its peak. The bound is loose because the
        // exact opacity depends on how the steps fall.
        if (c.blinks)
            EXPECT_GT(tile->getOpacity(), 240) << "a second later";
        else
            EXPECT_EQ(tile->getOpacity(), 0);
        h().StepFrames(60);
        // One check serves both kinds of row: a blink is back near zero after 120 frames, and a
        // still tile never left it.
        EXPECT_LT(tile->getOpacity(), 15);
        EXPECT_EQ(tile->cur_grade(), tile->next_grade());
        tile->removeFromParent();
    }
}

TEST_F(AchievementTileTest, ReachingTheLastGoalSparklesOnceAndBlinks) {
    // All five goals are reached while the stored grade is still 0, so the tile sees a change that
    // ends at the top grade.
    SetCount(50);
    AchievementEntity* tile = Show();
    EXPECT_EQ(tile->particle()->getOpacity(), 255);
    EXPECT_EQ(tile->particle()->numberOfRunningActions(), 1u);
    EXPECT_TRUE(tile->animating());
    // Nine pictures of two display frames each, then hidden.
    h().StepFrames(AchievementEntity::kSparkleFrameCount * 2 + 2);
    // Twenty frames have passed, 9 * 2 + 2, so the sparkle has ended with two frames to spare.
    EXPECT_EQ(tile->particle()->numberOfRunningActions(), 0u);
    EXPECT_EQ(tile->particle()->getOpacity(), 0);
    EXPECT_TRUE(tile->animating()) << "the highlight blinks on until touched";

    // Shown again with nothing changed: neither blinks nor sparkles.
    tile->removeFromParent();
    // The first tile stored grade 5 on entry, so this one compares 5 with 5 and finds no change.
    AchievementEntity* again = Show();
    EXPECT_FALSE(again->animating());
    EXPECT_EQ(again->particle()->numberOfRunningActions(), 0u);
    EXPECT_EQ(again->origin()->getOpacity(), 255);
}

TEST_F(AchievementTileTest, TouchSelectsTheTileAndStopsOnlyItsBlink) {
    SetCount(4);   // grade 1, stored 0: blinks
    SetStoredGrade(2, 1);
    AchievementEntity* first = Show("acvm_1");
    AchievementEntity* second = Show("acvm_2");  // count 0, stored 1: blinks
    // Show puts both tiles at the same point, so the second is moved aside; otherwise a tap could
    // not tell them apart.
    second->setPosition(engine::Point(400, 900));
    ASSERT_TRUE(first->animating());
    ASSERT_TRUE(second->animating());

    h().TapNode(first);
    EXPECT_FALSE(first->animating());
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_EQ(first->getOpacity(), AchievementEntity::kSelectedOpacity);
    EXPECT_TRUE(second->animating()) << "another tile still blinking keeps blinking";
    EXPECT_GT(second->numberOfRunningActions(), 0u);

    // A touch that begins on a tile and ends elsewhere still selects it;
    // the tile selected before goes dark.
    h().TouchBegan(testing_support::Harness::WorldCentre(second));
    h().TouchEnded(engine::Point(20, 20));
    EXPECT_EQ(second->getOpacity(), AchievementEntity::kSelectedOpacity);
    EXPECT_FALSE(second->animating());
    EXPECT_EQ(first->getOpacity(), 0);
}

TEST_F(AchievementTileTest, TouchesOnlyWhileOnStage) {
    AchievementEntity* tile = Show();
    auto* dispatcher = engine::Director::shared().getTouchDispatcher();
    EXPECT_TRUE(dispatcher->isRegistered(tile));
    EXPECT_TRUE(engine::NotificationCenter::shared().hasObserver(tile, AchievementEntity::kTouchNotification));
    // The extra reference keeps the tile alive after it leaves the stage, so its registrations can
    // still be looked up by a valid pointer.
    engine::RefPtr<AchievementEntity> keep(tile);
    tile->removeFromParent();
    h().StepFrames(1);
    EXPECT_FALSE(dispatcher->isRegistered(tile));
    EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(tile, AchievementEntity::kTouchNotification));
}

}  // namespace
