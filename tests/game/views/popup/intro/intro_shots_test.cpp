/*
 * Checks the intro's shot table, as Shots() returns it, against lengths, start frames and caption
 * windows written out by hand, all counted in frames. The first three tests read the table alone:
 * timeline lengths, caption order, and the link by name from a timeline to a picture. The fourth
 * loads the intro atlases into the shared frame cache and looks up the names the table uses. The
 * last builds an IntroShot from each record and drives it through init, arranging, running and
 * ending with no popup, counting the assertion reports on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/textures/SpriteFrameCache.h"
#include "support/ui/UiEnvironment.h"
#include "views/popup/intro/entity/intro_shot.h"
#include "views/popup/intro/entity/intro_shots.h"
#include "views/popup/intro/layer/intro_popup.h"

namespace {

using intro::Shots;

// The shots' lengths and where each starts within the intro.
constexpr int kShotFrames[] = {585, 426, 555, 459, 225, 192, 483, 330, 318};
// Each start is the sum of the lengths before it, such as 585 + 426 = 1011 for the third shot, so
// changing one length moves all later starts.
constexpr int kShotStarts[] = {0, 585, 1011, 1566, 2025, 2250, 2442, 2925, 3255};
// The last start plus the last length: 3255 + 318.
constexpr int kIntroFrames = 3573;
constexpr int kCaptionFadeFrames = 60;

// Both ends are frames counted from the start of the shot, not of the intro.
struct Window {
    int from;
    int to;
};

// A caption's window within its shot: from the end of its wait to the end
// of its fade-out.
Window WindowOf(const intro::Caption& caption) {
    const int wait = static_cast<int>(caption.wait);
    // The fade length counts twice, once for fading in and once for fading out: a wait of 156 and
    // a hold of 60 give 156 + 120 + 60 = 336 as the end.
    return {wait, wait + 2 * kCaptionFadeFrames + static_cast<int>(caption.hold)};
}

TEST(IntroShotsTest, EachShotHasOneEndingTimelineAsLongAsTheShot) {
    // This stops the test on a size mismatch, because the loop below indexes the hand-written
    // arrays by the table's size.
    ASSERT_EQ(Shots().size(), std::size(kShotFrames));
    int start = 0;
    for (std::size_t i = 0; i < Shots().size(); ++i) {
        const intro::Shot& shot = Shots()[i];
        EXPECT_EQ(shot.number, static_cast<int>(i) + 1);
        EXPECT_EQ(start, kShotStarts[i]);
        int endings = 0;
        for (const intro::Timeline& timeline : shot.timelines) {
            if (!timeline.ends_shot) continue;
            ++endings;
            EXPECT_EQ(intro::FramesOf(timeline), kShotFrames[i]) << "shot " << shot.number;
        }
        EXPECT_EQ(endings, 1) << "shot " << shot.number;
        // No other action outlasts the shot but shot 6's dark cover, which
        // goes on unseen with its hidden shot.
        for (const intro::Timeline& timeline : shot.timelines) {
            if (shot.number != 6) {
                EXPECT_LE(intro::FramesOf(timeline), kShotFrames[i]) << timeline.node;
            }
        }
        start += kShotFrames[i];
    }
    EXPECT_EQ(start, kIntroFrames);
}

TEST(IntroShotsTest, CaptionWindowsFollowOneAnotherAndEndBeforeTheirShot) {
    const std::vector<std::vector<Window>> expected = {
        {{156, 336}, {381, 561}},
        {{0, 159}, {192, 357}},
        {{30, 216}, {225, 375}, {390, 540}},
        {{30, 186}, {216, 390}},
        {},
        {},
        {{0, 159}, {285, 405}},
        {{60, 180}, {195, 315}},
        {{33, 153}},
    };
    for (std::size_t i = 0; i < Shots().size(); ++i) {
        const intro::Shot& shot = Shots()[i];
        ASSERT_EQ(shot.captions.size(), expected[i].size()) << "shot " << shot.number;
        // Starting at -1 lets a first caption with no wait, whose window opens at frame 0, pass
        // the strict comparison below.
        int last_end = -1;
        for (std::size_t c = 0; c < shot.captions.size(); ++c) {
            const Window w = WindowOf(shot.captions[c]);
            EXPECT_EQ(w.from, expected[i][c].from) << shot.captions[c].key;
            EXPECT_EQ(w.to, expected[i][c].to) << shot.captions[c].key;
            EXPECT_GT(w.from, last_end) << shot.captions[c].key << " overlaps the one before";
            EXPECT_LT(w.to, kShotFrames[i]) << shot.captions[c].key;
            last_end = w.to;
        }
    }
}

// A timeline names its target by text, so a name that matches no picture field of the same shot
// would leave the animation without a picture to move.
TEST(IntroShotsTest, EveryTimelineMovesAPictureOfItsShot) {
    for (const intro::Shot& shot : Shots())
        for (const intro::Timeline& timeline : shot.timelines) {
            bool found = false;
            for (const intro::Picture& picture : shot.pictures)
                found = found || std::string(picture.field) == timeline.node;
            EXPECT_TRUE(found) << "shot " << shot.number << ": " << timeline.node;
        }
}

TEST(IntroShotsTest, EveryFrameTheShotsNameIsInTheIntroAtlases) {
    testing_support::UiEnvironment env;
    for (const char* atlas : IntroPopup::kAtlases)
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas)) << atlas;
    EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(IntroPopup::kPictureFrame), nullptr);
    for (const intro::Shot& shot : Shots()) {
        for (const intro::Picture& picture : shot.pictures) {
            // Pictures with the kFile source are not looked up as atlas frames, so the cache is
            // not asked for them.
            if (picture.source == intro::Source::kFile) continue;
            EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(picture.image), nullptr)
                << picture.image;
        }
    }
    // The cache is shared beyond this test, so the frames are taken out again to keep them from
    // satisfying lookups in a later one.
    for (const char* atlas : IntroPopup::kAtlases)
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas);
}

// Shots 2 and 6 stand without the intro picture; the others report its
// absence and are laid out all the same. Ending with no popup to tell is
// reported by shots 4 to 9.
TEST(IntroShotsTest, AShotWithoutItsPopupReportsWhatItMisses) {
    // The report count grows in steps. Shot 1 has two captions and uses the picture: 2 after init,
    // 3 after arranging, still 3 after ending. Shot 4 goes 2, 3, 4, as its ending reports too.
    // Shot 6 has neither captions nor picture and goes 0, 0, 1.
    testing_support::UiEnvironment env;
    testing_support::Harness& h = env.harness();
    for (const char* atlas : IntroPopup::kAtlases)
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    for (const intro::Shot& shot_data : Shots()) {
        // Reports of the previous shot must go first, since the counts below are totals for one
        // shot.
        h.capture().clear();
        auto shot = engine::RefPtr<IntroShot>::adopt(new IntroShot(shot_data));
        EXPECT_TRUE(shot->InitWithPopup(nullptr));
        // Captions need the popup's lower bar.
        const std::size_t caption_checks = shot_data.captions.size();
        EXPECT_EQ(h.AssertTexts().size(), caption_checks) << "shot " << shot_data.number;
        shot->ArrangeView();
        const std::size_t arranged = caption_checks + (shot_data.uses_picture ? 1 : 0);
        // A fatal check, so that back() below is not called on an empty list.
        ASSERT_EQ(h.AssertTexts().size(), arranged) << "shot " << shot_data.number;
        if (shot_data.uses_picture) {
            EXPECT_NE(h.AssertTexts().back().find("function:ArrangeView"), std::string::npos);
        }
        shot->Run();
        EXPECT_TRUE(shot->isVisible());
        // The ending is called directly instead of stepping through the shot's frames, so hiding
        // and reporting are tested apart from the timing.
        shot->EndCallBack();
        EXPECT_FALSE(shot->isVisible());
        EXPECT_EQ(h.AssertTexts().size(), arranged + (shot_data.number >= 4 ? 1 : 0)) << "shot " << shot_data.number;
    }
    for (const char* atlas : IntroPopup::kAtlases)
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas);
}

}  // namespace
