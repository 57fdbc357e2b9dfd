/*
 * Builds one-bit-per-pixel masks from image alpha, straight from a frame of an image or through
 * the shared cache, and compares them with the pixels they came from. Small hand-made images pin
 * down the bit order, the bounds and the alpha threshold. Patterned images, whose alpha can be
 * recomputed from position and seed, check whole frames pixel by pixel. Rejected frames are
 * recognised by the assert text that the platform capture collects. The cache tests write images
 * and atlases into a content folder first and then look the masks up by name.
 */
#include "utils/textures/pm_alpha_map.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/template/singleton_template.h"
#include "game/utils/textures/mask_fixture.h"
#include "support/PlatformCapture.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace {

using mask_fixture::patternAlpha;
using mask_fixture::patternImage;

// Compared in full with the captured assert text, so the file, function and line parts all have to
// match the check that reports a bad frame.
const char* const kMaskCheck = "utils/textures/pm_alpha_map function:initByImageByFrame line:55";

// Listed pixels get alpha 1, the smallest value above 0, so a mask built with any higher threshold
// would miss them. The points must lie inside the image, because the index is used as it is: (0,
// 1) in a 3-wide image writes byte (1 * 3 + 0) * 4 + 3 = 15.
engine::Image imageWithOpaque(int width, int height, std::vector<std::pair<int, int>> opaque) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x7F);  // colour set, alpha set below
    // Alpha is the last of the four bytes of a pixel, hence the start at 3 and the step of 4.
    for (int i = 3; i < static_cast<int>(image.rgba.size()); i += 4) image.rgba[i] = 0;
    for (auto [x, y] : opaque) image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 1;
    return image;
}

// Every pixel of the mask against the alpha of the frame it came from.
void expectMatchesFrame(const PMAlphaMap& map, int x0, int y0, int seed) {
    // The loops run over the mask's own size, so a caller that cares about the size has to check
    // it separately. A mismatch ends only this helper; the calling test goes on.
    for (unsigned y = 0; y < map.height(); ++y)
        for (unsigned x = 0; x < map.width(); ++x)
            ASSERT_EQ(map.CheckByXByY(x, y), patternAlpha(x0 + x, y0 + y, seed) != 0) << x << "," << y;
}

TEST(PMAlphaMapTest, BitLayoutFollowsRowsFromTheLeastSignificantBit) {
    // 3 x 3: pixel (0, 1) is bit 3, pixel (2, 2) is bit 8, the first of the
    // second byte.
    auto map = engine::makeRef<PMAlphaMap>();
    ASSERT_TRUE(map->initByImageByFrame(imageWithOpaque(3, 3, {{0, 1}, {2, 2}}), 0, 0, 3, 3));
    // Rows follow each other without padding: 1 * 3 + 0 = 3 gives 1 << 3 = 0x08, and 2 * 3 + 2 = 8
    // lands in byte 8 / 8 = 1 at bit 0.
    EXPECT_EQ(map->map(), (std::vector<std::uint8_t>{0x08, 0x01}));
    EXPECT_TRUE(map->CheckByXByY(0, 1));
    EXPECT_TRUE(map->CheckByXByY(2, 2));
    EXPECT_FALSE(map->CheckByXByY(1, 0));

    // Any alpha above 0 counts, whatever the colour.
    auto single = engine::makeRef<PMAlphaMap>();
    ASSERT_TRUE(single->initByImageByFrame(imageWithOpaque(9, 1, {{8, 0}}), 0, 0, 9, 1));
    EXPECT_EQ(single->map(), (std::vector<std::uint8_t>{0x00, 0x01}));
}

TEST(PMAlphaMapTest, ChecksOutsideTheMaskAnswerFalse) {
    auto map = engine::makeRef<PMAlphaMap>();
    ASSERT_TRUE(map->initByImageByFrame(imageWithOpaque(5, 4, {{4, 3}}), 0, 0, 5, 4));
    EXPECT_TRUE(map->CheckByXByY(4, 3));
    // Without a column check, (5, 3) would become index 3 * 5 + 5 = 20, a spare bit that still
    // lies inside the three bytes holding 20 pixels.
    EXPECT_FALSE(map->CheckByXByY(5, 3));
    EXPECT_FALSE(map->CheckByXByY(4, 4));
    EXPECT_FALSE(map->CheckByXByY(UINT_MAX, UINT_MAX));
}

TEST(PMAlphaMapTest, MarkStaysInsideTheMask) {
    auto map = engine::makeRef<PMAlphaMap>();
    ASSERT_TRUE(map->initByBits(3, 3, std::vector<std::uint8_t>(2, 0)));
    EXPECT_TRUE(map->MarkByXByY(2, 2));
    // Column 3 of row 0 has the same index as pixel (0, 1), and (0, 3) would be index 9, a spare
    // bit of the second byte. The buffer comparison below shows that neither was written.
    EXPECT_FALSE(map->MarkByXByY(3, 0));
    EXPECT_FALSE(map->MarkByXByY(0, 3));
    EXPECT_EQ(map->map(), (std::vector<std::uint8_t>{0x00, 0x01}));

    // Width and height set by hand past a smaller buffer: neither reads nor
    // writes go beyond it.
    map->set_width(100);
    map->set_height(100);
    // Index 99 * 100 + 99 = 9999 passes the width and height test but would need byte 1249 of a
    // two-byte buffer.
    EXPECT_FALSE(map->MarkByXByY(99, 99));
    EXPECT_FALSE(map->CheckByXByY(99, 99));
    EXPECT_EQ(map->map().size(), 2u);
}

TEST(PMAlphaMapTest, FramesReadTheirOwnPixels) {
    engine::Image image = patternImage(40, 30, 3);
    struct Case {
        unsigned x, y, w, h;
    };
    // Widths that do not fill whole bytes, frames on every edge.
    for (Case c : {Case{0, 0, 40, 30}, Case{1, 2, 3, 3}, Case{13, 7, 17, 5}, Case{39, 29, 1, 1},
                   Case{0, 25, 40, 5}, Case{32, 0, 8, 30}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        auto map = engine::makeRef<PMAlphaMap>();
        ASSERT_TRUE(map->initByImageByFrame(image, c.x, c.y, c.w, c.h));
        EXPECT_EQ(map->width(), c.w);
        EXPECT_EQ(map->height(), c.h);
        // The bit count is rounded up to whole bytes: 17 x 5 is 85 bits, which take 11 bytes.
        EXPECT_EQ(map->map().size(), PMAlphaMap::ByteCount(c.w, c.h));
        expectMatchesFrame(*map, c.x, c.y, 3);
    }
}

TEST(PMAlphaMapTest, TransparentFrameHasNoBitSet) {
    auto map = engine::makeRef<PMAlphaMap>();
    // The frame covers columns and rows 1 to 14 and so just misses both opaque corners. An origin
    // or size off by one would pull one of them in.
    ASSERT_TRUE(map->initByImageByFrame(imageWithOpaque(16, 16, {{0, 0}, {15, 15}}), 1, 1, 14, 14));
    for (std::uint8_t byte : map->map()) EXPECT_EQ(byte, 0);
}

TEST(PMAlphaMapTest, FrameOutsideTheImageIsAFailedCheckAndStaysEmpty) {
    testing_support::PlatformCapture capture;
    engine::Image image = patternImage(8, 8, 1);
    struct Case {
        unsigned x, y, w, h;
    };
    // The first two cases run one past the right and bottom edges, the third starts beyond the
    // image, and two have no area. In the last two, 32-bit sums wrap: UINT_MAX + 2 is 1 and 1 +
    // UINT_MAX is 0, so comparing the plain sum with the image size would let them through.
    for (Case c : {Case{1, 0, 8, 1}, Case{0, 5, 1, 4}, Case{8, 0, 1, 1}, Case{0, 0, 0, 4}, Case{0, 0, 4, 0},
                   Case{UINT_MAX, 0, 2, 1}, Case{0, 1, 1, UINT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        // Each case must see only its own assert, since the texts are compared as a complete list.
        capture.clear();
        auto map = engine::makeRef<PMAlphaMap>();
        EXPECT_FALSE(map->initByImageByFrame(image, c.x, c.y, c.w, c.h));
        EXPECT_EQ(capture.assertTexts(), std::vector<std::string>{kMaskCheck});
        EXPECT_TRUE(map->map().empty());
        EXPECT_FALSE(map->CheckByXByY(0, 0));
    }

    capture.clear();
    auto fromNothing = engine::makeRef<PMAlphaMap>();
    EXPECT_FALSE(fromNothing->initByImageByFrame(engine::Image(), 0, 0, 1, 1));
    EXPECT_EQ(capture.assertTexts().size(), 1u);
}

// The cache is a singleton that outlives a test, so it is purged on both sides: masks of earlier
// tests must not answer a lookup here, and none may be left behind. The content folder is a member
// and therefore still exists when TearDown purges.
class PMAlphaMapCacheSyncTest : public testing::Test {
protected:
    void SetUp() override { Singleton<PMAlphaMapCache>::Purge(); }
    void TearDown() override { Singleton<PMAlphaMapCache>::Purge(); }

    mask_fixture::ContentFolder content;
    testing_support::PlatformCapture capture;
};

TEST_F(PMAlphaMapCacheSyncTest, WholeImageFileIsStoredUnderItsName) {
    content.writePng("piece.png", patternImage(21, 13, 5));
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    ASSERT_TRUE(cache->AddAlphaMapByFileName("piece.png"));
    PMAlphaMap* map = cache->GetAlphaMapByName("piece.png");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width(), 21u);
    EXPECT_EQ(map->height(), 13u);
    expectMatchesFrame(*map, 0, 0, 5);

    // A file that cannot be loaded leaves no entry behind, so a later lookup gives null rather
    // than an empty mask.
    EXPECT_FALSE(cache->AddAlphaMapByFileName("missing.png"));
    EXPECT_EQ(cache->GetAlphaMapByName("missing.png"), nullptr);
    EXPECT_FALSE(cache->MakeAlphaMap("missing.png"));
    EXPECT_TRUE(capture.logged("missing.png"));
}

TEST_F(PMAlphaMapCacheSyncTest, AtlasFramesAreStoredUnderTheirNames) {
    auto frames = mask_fixture::gridFrames("tile", 3, 2, 10, 7);
    // Columns 25 to 34 and rows 10 to 16 leave the 30 x 14 texture on both axes.
    frames.push_back(mask_fixture::Frame{"outside.png", 25, 10, 10, 7});
    content.writeAtlas("tiles", patternImage(30, 14, 2), frames);

    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    // One bad frame does not fail the whole atlas.
    ASSERT_TRUE(cache->AddAlphaMapByAltasName("tiles"));
    // Stops before the last entry, which is the frame outside the texture.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        PMAlphaMap* map = cache->GetAlphaMapByName(frames[i].name.c_str());
        ASSERT_NE(map, nullptr) << frames[i].name;
        expectMatchesFrame(*map, frames[i].x, frames[i].y, 2);
    }
    // The frame that leaves the texture gets the empty mask of a failed
    // check instead of pixels from beyond the image.
    PMAlphaMap* outside = cache->GetAlphaMapByName("outside.png");
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->map().empty());
    EXPECT_EQ(capture.assertTexts(), std::vector<std::string>{kMaskCheck});

    EXPECT_FALSE(cache->AddAlphaMapByAltasName("no_such_atlas"));
}

TEST_F(PMAlphaMapCacheSyncTest, FrameOfAFileIsMadeWithoutTheCache) {
    content.writePng("sheet.png", patternImage(16, 16, 4));
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    // The frame's rows end at 6 + 10 = 16, exactly on the image's bottom edge. A count of 1 shows
    // that the caller is the sole owner and the cache kept no reference.
    engine::RefPtr<PMAlphaMap> map = cache->MakeAlphaMapByFrame("sheet.png", 4, 6, 9, 10);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->referenceCount(), 1u);
    expectMatchesFrame(*map, 4, 6, 4);
    EXPECT_EQ(cache->GetAlphaMapByName("sheet.png"), nullptr);
}

}  // namespace
