/*
 * Loads real PNG files from a temporary directory through the shared texture cache and checks
 * which spellings of a path reach one texture, what a failed load gives, how the size in points
 * follows the content scale, and when a texture is freed. The search paths, the content scale and
 * the GL deleter belong to the whole process, so the fixture saves them before a test and puts
 * them back after it. Tests give textures made-up GL names; the fixture's deleter records each
 * name it is handed in deleted_, which is how a test sees that a texture has died.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The cast comes before the product, so the byte count is worked out in size_t and not in int. 64
// x 32 gives 8192 bytes, each set to `shade`, alpha included.
Image solidImage(int width, int height, std::uint8_t shade) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<std::size_t>(width) * height * 4, shade);
    return img;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory has to exist before small.png is written into it; if it could not be made,
        // the second assertion below reports it.
        mkdir((dir_ + "/sub").c_str(), 0700);
        ASSERT_TRUE(writePngFile(dir_ + "/wide.png", solidImage(64, 32, 9)));
        ASSERT_TRUE(writePngFile(dir_ + "/sub/small.png", solidImage(4, 2, 200)));
        std::ofstream(dir_ + "/junk.png") << "no pixels here";
        savedPaths_ = FileUtils::shared().searchPaths();
        // With `sub` as a search path of its own, "small.png" is found by its bare name.
        FileUtils::shared().setSearchPaths({dir_, dir_ + "/sub"});
        savedScale_ = cache().contentScaleFactor();
        savedDeleter_ = Texture2D::glDeleter();
        // The lambda holds `this`, so it must not stay installed once the fixture is gone;
        // TearDown swaps it out.
        Texture2D::glDeleter() = [this](unsigned int name) { deleted_.push_back(name); };
    }
    void TearDown() override {
        // The order matters: textures are let go and the pool is drained while the recording
        // deleter is still in place, so made-up GL names do not reach the saved one.
        cache().removeAllTextures();
        AutoreleasePool::drainMain();
        Texture2D::glDeleter() = savedDeleter_;
        cache().setContentScaleFactor(savedScale_);
        FileUtils::shared().setSearchPaths(savedPaths_);
    }
    static TextureCache& cache() { return TextureCache::shared(); }

    // Declared ahead of dir_, whose initialiser calls temp_.path(); members are initialised in the
    // order of their declaration.
    testing_support::TempDir temp_{"texture_cache_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> savedPaths_;
    float savedScale_ = 1;
    std::function<void(unsigned int)> savedDeleter_;
    std::vector<unsigned int> deleted_;
};

}  // namespace

TEST_F(TextureCacheTest, SameFileGivesTheSameTextureWhateverItsSpelling) {
    Texture2D* wide = cache().addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pixelsWide(), 64);
    EXPECT_EQ(wide->pixelsHigh(), 32);
    EXPECT_EQ(wide->image()->pixel(63, 31)[0], 9);
    EXPECT_EQ(cache().addImage("wide.png"), wide);
    EXPECT_EQ(cache().addImage(dir_ + "/wide.png"), wide);
    EXPECT_EQ(cache().textureForKey("wide.png"), wide);
    EXPECT_EQ(cache().textureForKey(dir_ + "/wide.png"), wide);
    // The key is the full path, although the first load asked by bare name. That is why both
    // spellings meet in one entry.
    EXPECT_EQ(wide->key(), dir_ + "/wide.png");
    // Only the cache holds it: nothing went to the autorelease pool.
    EXPECT_EQ(wide->referenceCount(), 1u);

    Texture2D* small = cache().addImage("small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, wide);
    EXPECT_EQ(cache().count(), 2u);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndALogLine) {
    testing_support::PlatformCapture capture;
    EXPECT_EQ(cache().addImage("absent.png"), nullptr);
    EXPECT_TRUE(capture.logged("absent.png"));
    EXPECT_EQ(cache().addImage("junk.png"), nullptr);
    EXPECT_TRUE(capture.logged("junk.png"));
    EXPECT_EQ(cache().addImage(""), nullptr);
    // Failed loads leave no entry behind, not even an empty one.
    EXPECT_EQ(cache().count(), 0u);
    EXPECT_EQ(cache().textureForKey("absent.png"), nullptr);
    EXPECT_TRUE(capture.boxes().empty());
}

TEST_F(TextureCacheTest, SizeInPointsFollowsTheContentScaleInForceWhenMade) {
    cache().setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(cache().contentScaleFactor(), 2);
    Texture2D* wide = cache().addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pixelsWide(), 64);
    // 64 x 32 pixels at scale 2 make 32 x 16 points.
    EXPECT_EQ(wide->contentSize(), Size(32, 16));
    Texture2D* made = cache().addImage("made", solidImage(10, 6, 1));
    EXPECT_EQ(made->contentSize(), Size(5, 3));

    cache().setContentScaleFactor(1);
    // A cached texture keeps the size it got when made, so wide.png is still 32 x 16 at scale 1.
    // small.png is first loaded here and gets one point per pixel.
    EXPECT_EQ(cache().addImage("wide.png")->contentSize(), Size(32, 16));
    EXPECT_EQ(cache().addImage("small.png")->contentSize(), Size(4, 2));
    cache().setContentScaleFactor(0);  // refused
    EXPECT_FLOAT_EQ(cache().contentScaleFactor(), 1);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsHeldTexturesAndFreesTheOthersGlNames) {
    Texture2D* wide = cache().addImage("wide.png");
    Texture2D* small = cache().addImage("small.png");
    ASSERT_TRUE(wide && small);
    wide->setGlName(11);
    small->setGlName(12);
    // A second reference beside the cache's own. It marks `small` as in use, while `wide` is held
    // by the cache alone.
    RefPtr<Texture2D> holder(small);

    cache().removeUnusedTextures();
    EXPECT_EQ(deleted_, std::vector<unsigned int>{11});
    EXPECT_EQ(cache().textureForKey("wide.png"), nullptr);
    EXPECT_EQ(cache().textureForKey("small.png"), small);

    // Out of the cache but still held: alive until the last holder lets go.
    cache().removeTexture(small);
    EXPECT_EQ(cache().textureForKey("small.png"), nullptr);
    EXPECT_EQ(deleted_.size(), 1u);
    EXPECT_EQ(holder->pixelsWide(), 4);
    holder.reset();
    EXPECT_EQ(deleted_, (std::vector<unsigned int>{11, 12}));
}

TEST_F(TextureCacheTest, MadeImagesAreKeyedAsGivenAndReplacedByNewPixels) {
    testing_support::PlatformCapture capture;
    Texture2D* first = cache().addImage("label:1", solidImage(3, 3, 50));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().textureForKey("label:1"), first);
    EXPECT_EQ(first->key(), "label:1");
    first->setGlName(21);
    // Stands in for something still showing the old texture: the replacement below must not free
    // it or change its pixels.
    RefPtr<Texture2D> shown(first);

    Texture2D* second = cache().addImage("label:1", solidImage(5, 2, 60));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(cache().textureForKey("label:1"), second);
    EXPECT_EQ(shown->pixelsWide(), 3);
    // GL name 21 goes as soon as this holder lets go, so the cache had already given up its own
    // reference when the key was replaced.
    shown.reset();
    EXPECT_EQ(deleted_, std::vector<unsigned int>{21});

    EXPECT_EQ(cache().addImage("", solidImage(1, 1, 0)), nullptr);
    EXPECT_EQ(cache().addImage("nothing", Image()), nullptr);
    EXPECT_TRUE(capture.logged("nothing"));

    second->setGlName(22);
    cache().addImage("wide.png")->setGlName(23);
    cache().removeTextureForKey("label:1");
    EXPECT_EQ(cache().count(), 1u);
    cache().removeAllTextures();
    EXPECT_EQ(cache().count(), 0u);
    // 21 went with the replaced label, 22 with the removal by key, and 23 when the cache was
    // emptied.
    EXPECT_EQ(deleted_, (std::vector<unsigned int>{21, 22, 23}));
}
