// The talking portrait: still and animated poses, blinking and the mouth.

#include "views/character/character_entity.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/ui/UiEnvironment.h"

namespace {

// Runs an empty scene for the portraits. Portrait() does not add them to it, so a test that needs
// blinking or talking has to call addChild itself, and a portrait never added lives only through
// its RefPtr.
class CharacterEntityTest : public ::testing::Test {
protected:
    CharacterEntityTest() {
        scene_ = engine::Scene::create();
        h().Run(scene_.get());
    }
    testing_support::Harness& h() { return env_.harness(); }

    engine::RefPtr<CharacterEntity> Portrait(const char* key, unsigned int pose, unsigned int eyes,
                                             unsigned int mouth) {
        auto portrait = engine::RefPtr<CharacterEntity>::adopt(new CharacterEntity);
        // 150 and 250 are the distances of the eyes and the mouth from the top edge of the base;
        // the position checks below are worked out from them.
        EXPECT_TRUE(portrait->init(key, pose, 150, 250, eyes, mouth));
        return portrait;
    }
    // Which of the stem's frames 1 to 3 the sprite shows; 0 for none.
    static int FrameShown(engine::Sprite* sprite, const std::string& stem) {
        // The number is padded to two digits, so the stem "ch_hana_02_e" is tried as
        // "ch_hana_02_e_01.png" up to "ch_hana_02_e_03.png".
        for (int i = 1; i <= 3; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_%02d.png", stem.c_str(), i);
            if (sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(name)))
                return i;
        }
        return 0;
    }

    testing_support::UiEnvironment env_;
    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(CharacterEntityTest, AnimatedPoseTakesItsPicturesFromItsAtlas) {
    auto portrait = Portrait("ch_hana", 1, 3, 3);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isPlistLoaded("ch_hana_01.plist"));
    ASSERT_NE(portrait->base(), nullptr);
    ASSERT_NE(portrait->eye(), nullptr);
    ASSERT_NE(portrait->mouth(), nullptr);
    EXPECT_TRUE(portrait->base()->isFrameDisplayed(
        engine::SpriteFrameCache::shared().spriteFrameByName("ch_hana_01_base.png")));
    EXPECT_EQ(portrait->eye()->getParent(), portrait->base());
    EXPECT_EQ(portrait->mouth()->getParent(), portrait->base());

    scene_->addChild(portrait.get());
    const engine::Size base = portrait->GetBaseSize();
    EXPECT_EQ(base, engine::Size(360, 520));
    // The portrait stands on its own position; eyes and mouth hang from
    // their top centre at their distances from the top.
    EXPECT_EQ(portrait->base()->getPosition(), engine::Point(0, base.height / 2));
    EXPECT_EQ(portrait->eye()->getAnchorPoint(), engine::Point(0.5f, 1));
    // With a base of 360 x 520 the eyes come to (180, 370) and the mouth to (180, 270).
    EXPECT_EQ(portrait->eye()->getPosition(), engine::Point(base.width / 2, base.height - 150));
    EXPECT_EQ(portrait->mouth()->getPosition(), engine::Point(base.width / 2, base.height - 250));
}

TEST_F(CharacterEntityTest, StillPoseIsAPlainPictureWithoutEyesOrMouth) {
    auto portrait = Portrait("ch_hana", 3, 1, 1);
    // This pose has no atlas loaded, yet init succeeds: the base is drawn from a texture of its
    // own, and the eye and mouth counts of 1 create no sprites.
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isPlistLoaded("ch_hana_03.plist"));
    ASSERT_NE(portrait->base(), nullptr);
    EXPECT_EQ(portrait->base()->getTexture()->key().find("ch_hana_03_base.png") != std::string::npos, true);
    EXPECT_EQ(portrait->eye(), nullptr);
    EXPECT_EQ(portrait->mouth(), nullptr);
    scene_->addChild(portrait.get());
    // Both calls have to cope with a null mouth, and must not start an action on the base in its
    // place.
    portrait->RunMouth();
    portrait->StopMouth();
    EXPECT_EQ(portrait->base()->numberOfRunningActions(), 0u);
}

TEST_F(CharacterEntityTest, EyesBlinkOneTwoThreeThreeTwoOneEveryTwoSeconds) {
    // An eye count of 5 still blinks with frames 1 to 3.
    auto portrait = Portrait("ch_hana", 2, 5, 1);
    scene_->addChild(portrait.get());
    std::vector<std::pair<int, int>> runs;  // frame shown, for how many frames
    // The first five runs take about 124 + 4 + 8 + 4 + 128 = 268 frames, so 300 steps reach the
    // sixth run, which the last check reads.
    for (int frame = 0; frame < 300; ++frame) {
        h().StepFrames(1);
        const int shown = FrameShown(portrait->eye(), "ch_hana_02_e");
        if (runs.empty() || runs.back().first != shown)
            runs.emplace_back(shown, 1);
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 6u);
    // Open for 120 frames and the blink's own first four, then 2, 3, 3, 2
    // at four frames each, then its last open frame, the next pause and
    // the next blink's first.
    EXPECT_EQ(runs[0].first, 1);
    // Only the runs that contain a pause get a tolerance; the steps inside the blink must last
    // exactly 4, 8 and 4 frames.
    EXPECT_NEAR(runs[0].second, 124, 2);
    EXPECT_EQ(runs[1], std::make_pair(2, 4));
    EXPECT_EQ(runs[2], std::make_pair(3, 8));
    EXPECT_EQ(runs[3], std::make_pair(2, 4));
    EXPECT_EQ(runs[4].first, 1);
    // 4 frames for the blink's last open picture, 120 of pause and 4 for the next blink's first
    // picture make 128.
    EXPECT_NEAR(runs[4].second, 128, 2);
    EXPECT_EQ(runs[5].first, 2);
}

TEST_F(CharacterEntityTest, MouthTalksUntilStoppedAndClosesAgain) {
    auto portrait = Portrait("ch_min", 1, 3, 3);
    scene_->addChild(portrait.get());
    portrait->RunMouth();
    std::vector<int> shown;
    for (int frame = 0; frame < 20; ++frame) {
        h().StepFrames(1);
        shown.push_back(FrameShown(portrait->mouth(), "ch_min_01_m"));
    }
    // Seeing frame 3 at least once shows that the mouth really opens; the exact order of the
    // frames is left free.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 3), shown.end());
    portrait->StopMouth();
    // No frame is stepped between StopMouth() and this check, so the closed picture must be set at
    // once. The ten frames after it would reveal an animation that was still running.
    EXPECT_EQ(FrameShown(portrait->mouth(), "ch_min_01_m"), 1);
    h().StepFrames(10);
    EXPECT_EQ(FrameShown(portrait->mouth(), "ch_min_01_m"), 1);
}

TEST_F(CharacterEntityTest, PoseAtlasStaysWhileAnyPortraitOfItLives) {
    auto first = Portrait("ch_min", 1, 3, 3);
    auto second = Portrait("ch_min", 1, 3, 3);
    // Neither portrait was added to the scene, so reset() destroys it on the spot. The two share
    // one atlas: the first to go must leave it loaded, and the last must unload it.
    first.reset();
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isPlistLoaded("ch_min_01.plist"));
    second.reset();
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isPlistLoaded("ch_min_01.plist"));
}

}  // namespace
