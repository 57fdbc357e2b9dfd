/*
 * Loads atlas plists into the shared sprite frame cache and checks the frames, their textures and
 * what is left after removal. The frame cache, the texture cache and the search paths outlive a
 * single test, so the fixture points the search at a temporary folder of plists and PNGs, and
 * afterwards empties the caches and restores the settings. Most tests add a plist, look frames up
 * by name, then remove or reload them. A plist that has lost a frame no longer counts as loaded,
 * which lets a later load bring the frame back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes an image with every byte set to 0x80. The tests look only at a texture's size and path,
// so the content does not matter.
bool writeSolidPng(const std::string& path, int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x80);
    return writePngFile(path, img);
}

void copyFixture(const std::string& name, const std::string& to) {
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/atlas/" + name);
    std::stringstream text;
    text << in.rdbuf();
    // The temporary stream closes at the end of this statement, so the copy is complete before a
    // test loads it.
    std::ofstream(to) << text.str();
}

// A format-2 atlas of one frame, with the given "metadata" body.
std::string oneFrameAtlas(const std::string& frame, const std::string& metadata) {
    // The frame lies at x 1, y 2 and is 3 wide and 4 high. The metadata text goes beside "frames"
    // in the root dictionary, so it must bring its own key.
    return "<plist><dict><key>frames</key><dict><key>" + frame +
           "</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict></dict>" + metadata +
           "</dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist before the copies below, since opening an output file does not
        // create directories.
        mkdir((dir_ + "/atlas").c_str(), 0700);
        copyFixture("pieces.plist", dir_ + "/atlas/pieces.plist");
        copyFixture("shapes.plist", dir_ + "/atlas/shapes.plist");
        ASSERT_TRUE(writeSolidPng(dir_ + "/atlas/pieces_sheet.png", 64, 32));
        ASSERT_TRUE(writeSolidPng(dir_ + "/atlas/shapes_real.png", 32, 32));
        // Same name in a content folder: the one beside the plist must win.
        ASSERT_TRUE(writeSolidPng(dir_ + "/pieces_sheet.png", 8, 8));
        // The old paths are read before they are replaced, so that TearDown can put them back.
        savedPaths_ = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({dir_});
        savedScale_ = TextureCache::shared().contentScaleFactor();
    }
    // Runs even when an ASSERT ends a test early, so a changed scale, search path or popup setting
    // does not reach the next test. Frames are removed before the textures they refer to, and the
    // pool is drained after both caches have let go.
    void TearDown() override {
        frames().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setContentScaleFactor(savedScale_);
        AutoreleasePool::drainMain();
        FileUtils::shared().setSearchPaths(savedPaths_);
        FileUtils::shared().setPopupNotify(true);
    }
    static SpriteFrameCache& frames() { return SpriteFrameCache::shared(); }

    testing_support::TempDir temp_{"sprite_frame_cache_test"};
    // Members are initialised in the order they are declared, so temp_ must stay above dir_, which
    // reads its path.
    std::string dir_ = temp_.path();
    std::vector<std::string> savedPaths_;
    float savedScale_ = 1;
};

// Runs the test at content scales 1 and 2. Plists hold pixels while frames report points, so each
// expected value is the pixel value divided by the scale.
class AtlasScale : public SpriteFrameCacheTest, public ::testing::WithParamInterface<float> {};

}  // namespace

TEST_P(AtlasScale, FramesAreInPointsWithRotationAndTrimming) {
    const float s = GetParam();
    TextureCache::shared().setContentScaleFactor(s);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    EXPECT_TRUE(frames().isPlistLoaded("atlas/pieces.plist"));
    // The relative name and the full path stand for the same loaded plist.
    EXPECT_TRUE(frames().isPlistLoaded(dir_ + "/atlas/pieces.plist"));

    SpriteFrame* plain = frames().spriteFrameByName("plain.png");
    SpriteFrame* turned = frames().spriteFrameByName("turned.png");
    SpriteFrame* trimmed = frames().spriteFrameByName("trimmed.png");
    ASSERT_TRUE(plain && turned && trimmed);

    Texture2D* texture = plain->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->key(), dir_ + "/atlas/pieces_sheet.png");
    // The width also tells the two PNGs of this name apart: 64 for the one beside the plist, 8 for
    // the one in the search folder.
    EXPECT_EQ(texture->pixelsWide(), 64);
    EXPECT_EQ(texture->contentSize(), Size(64 / s, 32 / s));
    EXPECT_EQ(turned->texture(), texture);
    // The texture is stored under its full path, yet a relative name finds the same object.
    EXPECT_EQ(TextureCache::shared().textureForKey("atlas/pieces_sheet.png"), texture);

    EXPECT_EQ(plain->rect(), Rect(0, 0, 16 / s, 16 / s));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->offset(), Point());
    EXPECT_EQ(plain->originalSize(), Size(16 / s, 16 / s));

    // Upright size; the texture holds it turned (10 x 20 pixels).
    EXPECT_EQ(turned->rect(), Rect(16 / s, 0, 20 / s, 10 / s));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->originalSize(), Size(20 / s, 10 / s));

    EXPECT_EQ(trimmed->rect(), Rect(40 / s, 0, 12 / s, 8 / s));
    EXPECT_FALSE(trimmed->isRotated());
    // Offsets are scaled too and are not rounded: at scale 2 this is (1, -1.5).
    EXPECT_EQ(trimmed->offset(), Point(2 / s, -3 / s));
    // The untrimmed picture is 20 x 16 pixels, of which the texture keeps only the 12 x 8 in
    // rect().
    EXPECT_EQ(trimmed->originalSize(), Size(20 / s, 16 / s));
}

INSTANTIATE_TEST_SUITE_P(ContentScale, AtlasScale, ::testing::Values(1.0f, 2.0f));

TEST_F(SpriteFrameCacheTest, AbsentNamesAreNullWithoutAMessageBox) {
    testing_support::PlatformCapture capture;
    // Asked once before any plist is loaded and again below with frames present, since both
    // lookups must fail quietly.
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    EXPECT_EQ(frames().spriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName(""), nullptr);
    EXPECT_TRUE(capture.boxes().empty());
}

TEST_F(SpriteFrameCacheTest, ThirdFormatFramesAndTheirAliases) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/shapes.plist"));
    SpriteFrame* circle = frames().spriteFrameByName("circle.png");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->texture()->key(), dir_ + "/atlas/shapes_real.png");
    EXPECT_EQ(circle->rect(), Rect(0, 16, 10, 12));
    EXPECT_TRUE(circle->isRotated());
    EXPECT_EQ(circle->offset(), Point(1, 1));
    EXPECT_EQ(circle->originalSize(), Size(12, 14));
    // An alias gives the very same frame object, not a copy.
    EXPECT_EQ(frames().spriteFrameByName("round"), circle);
    EXPECT_EQ(frames().spriteFrameByName("disc"), circle);
    EXPECT_FALSE(frames().spriteFrameByName("square.png")->isRotated());

    // Any name of the frame removes it with every alias.
    frames().removeSpriteFrameByName("round");
    EXPECT_EQ(frames().spriteFrameByName("circle.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("disc"), nullptr);
    EXPECT_NE(frames().spriteFrameByName("square.png"), nullptr);
    // The plist lost a frame: loading it again brings the frame back.
    EXPECT_FALSE(frames().isPlistLoaded("atlas/shapes.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/shapes.plist"));
    EXPECT_NE(frames().spriteFrameByName("disc"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingAFilesFramesLeavesOtherFilesFrames) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    SpriteFrame* plain = frames().spriteFrameByName("plain.png");
    // shapes.plist also names "plain.png": the frame already cached stays.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/shapes.plist"));
    // The same pointer shows that the second file neither replaced the frame nor rebuilt it.
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), plain);

    frames().removeSpriteFramesFromFile("atlas/shapes.plist");
    EXPECT_FALSE(frames().isPlistLoaded("atlas/shapes.plist"));
    EXPECT_TRUE(frames().isPlistLoaded("atlas/pieces.plist"));
    for (const char* gone : {"circle.png", "square.png", "round", "disc"})
        EXPECT_EQ(frames().spriteFrameByName(gone), nullptr) << gone;
    // The frame belongs to pieces.plist, which stored it first. Removing every name listed in
    // shapes.plist would wrongly take it away.
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), plain);
    EXPECT_NE(frames().spriteFrameByName("turned.png"), nullptr);
    EXPECT_NE(frames().spriteFrameByName("trimmed.png"), nullptr);

    // A frame stored by hand under a file's name is not that file's any more.
    SpriteFrame* own = SpriteFrame::create(plain->texture(), Rect(1, 1, 2, 2));
    // Replaces the frame that pieces.plist stored under this name and ends the file's claim to it,
    // so the removal below leaves it in place.
    frames().addSpriteFrame(own, "trimmed.png");
    frames().removeSpriteFramesFromFile("atlas/pieces.plist");
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), own);
}

TEST_F(SpriteFrameCacheTest, LoadingAPlistTwiceAddsNothing) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    SpriteFrame* turned = frames().spriteFrameByName("turned.png");
    // The count is compared after the repeated loads: one extra reference would keep the frame
    // alive after its removal from the cache.
    unsigned int refs = turned->referenceCount();
    std::size_t textures = TextureCache::shared().count();
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    // The full path must be recognised as the plist already loaded under its relative name.
    ASSERT_TRUE(frames().addSpriteFramesWithFile(dir_ + "/atlas/pieces.plist"));
    EXPECT_EQ(frames().spriteFrameByName("turned.png"), turned);
    EXPECT_EQ(turned->referenceCount(), refs);
    EXPECT_EQ(TextureCache::shared().count(), textures);

    frames().removeSpriteFramesFromFile("atlas/pieces.plist");
    EXPECT_EQ(frames().spriteFrameByName("turned.png"), nullptr);
    EXPECT_FALSE(frames().isPlistLoaded("atlas/pieces.plist"));
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsHeldFramesAndReloadRestoresTheRest) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    // The extra reference marks this frame as in use; the plist's other frames are held by the
    // cache alone.
    RefPtr<SpriteFrame> held(frames().spriteFrameByName("trimmed.png"));
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), held.get());
    // Losing the unused frames is enough to make the plist count as not loaded, so the load below
    // is not skipped.
    EXPECT_FALSE(frames().isPlistLoaded("atlas/pieces.plist"));

    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist"));
    EXPECT_NE(frames().spriteFrameByName("plain.png"), nullptr);
    // The reload fills in only what is missing. The held frame stays the same object, so its
    // holder and the cache still agree.
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), held.get());
    frames().removeSpriteFramesFromFile("atlas/pieces.plist");
    // Unlike removeUnusedSpriteFrames(), removal by file also drops a frame that is still held
    // elsewhere.
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), nullptr);
    // The reference in held keeps the frame valid after the cache has dropped it.
    EXPECT_EQ(held->rect(), Rect(40, 0, 12, 8));
}

TEST_F(SpriteFrameCacheTest, TextureNameComesFromMetadataOrThePlistsOwnName) {
    // No metadata: the plist's name with ".png".
    std::ofstream(dir_ + "/atlas/bare.plist") << oneFrameAtlas("bare_frame", "");
    ASSERT_TRUE(writeSolidPng(dir_ + "/atlas/bare.png", 6, 6));
    // Only "realTextureFileName".
    std::ofstream(dir_ + "/real.plist") << oneFrameAtlas("real_frame",
                                                         "<key>metadata</key><dict><key>realTextureFileName</"
                                                         "key><string>atlas/shapes_real.png</string></dict>");

    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/bare.plist"));
    // The derived name is looked up beside the plist: atlas/bare.plist leads to atlas/bare.png.
    EXPECT_EQ(frames().spriteFrameByName("bare_frame")->texture()->key(), dir_ + "/atlas/bare.png");
    EXPECT_EQ(frames().spriteFrameByName("bare_frame")->rect(), Rect(1, 2, 3, 4));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("real.plist"));
    // The metadata path starts from the plist's own folder; real.plist lies in the top folder, so
    // the path includes "atlas/".
    EXPECT_EQ(frames().spriteFrameByName("real_frame")->texture()->key(), dir_ + "/atlas/shapes_real.png");

    // An explicit texture overrides the metadata.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas/pieces.plist", "atlas/shapes_real.png"));
    // The plist's own metadata would have led to pieces_sheet.png.
    EXPECT_EQ(frames().spriteFrameByName("plain.png")->texture()->key(), dir_ + "/atlas/shapes_real.png");
}

TEST_F(SpriteFrameCacheTest, MissingPlistsOrTexturesAddNoFrames) {
    std::ofstream(dir_ + "/lost.plist") << oneFrameAtlas(
        "lost_frame", "<key>metadata</key><dict><key>textureFileName</key><string>lost.png</string></dict>");
    std::ofstream(dir_ + "/notatlas.plist") << "<plist><array/></plist>";
    std::ofstream(dir_ + "/broken.plist") << "<plist><dict>";
    // Must come before the loads below. With popups off, failures only reach the log, and the last
    // check confirms that no box was opened.
    FileUtils::shared().setPopupNotify(false);
    testing_support::PlatformCapture capture;

    EXPECT_FALSE(frames().addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_FALSE(frames().isPlistLoaded("nowhere.plist"));
    EXPECT_FALSE(frames().addSpriteFramesWithFile("lost.plist"));
    // The log has to name the missing texture, not just the plist that asked for it.
    EXPECT_TRUE(capture.logged("lost.png"));
    EXPECT_EQ(frames().spriteFrameByName("lost_frame"), nullptr);
    // A failed load is not remembered as loaded, so it can be tried again.
    EXPECT_FALSE(frames().isPlistLoaded("lost.plist"));
    // This file is well-formed, but its root is an array where an atlas needs a dictionary.
    EXPECT_FALSE(frames().addSpriteFramesWithFile("notatlas.plist"));
    EXPECT_FALSE(frames().addSpriteFramesWithFile("broken.plist"));
    EXPECT_TRUE(capture.logged("broken.plist"));
    // The plist itself is good. A missing explicit texture makes the load fail instead of falling
    // back to the one in the metadata.
    EXPECT_FALSE(frames().addSpriteFramesWithFile("atlas/pieces.plist", "atlas/none.png"));
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    EXPECT_TRUE(capture.boxes().empty());
}
