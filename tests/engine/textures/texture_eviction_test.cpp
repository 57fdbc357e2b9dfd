/*
 * Switches scenes through the director and checks that the pictures and atlases of the scene left
 * behind drop out of both caches, while a frame still held and a texture made in code stay. Each
 * named scene has a picture, a sprite from a one-frame atlas and a label, built from files the
 * fixture writes. switchTo replaces the running scene and runs one step of the main loop; the
 * tests then read the two caches and the count of live pixel bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/image/Image.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Returns whether the file was written, so that SetUp can stop at a picture that failed instead of
// letting a later lookup fail.
bool writeSolidPng(const std::string& path, int width, int height, std::uint8_t shade) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<std::size_t>(width) * height * 4, shade);
    return writePngFile(path, img);
}

// A format-2 atlas of one 4 x 4 frame over `texture`.
void writeAtlas(const std::string& path, const std::string& frame, const std::string& texture) {
    // The stream is a temporary that closes at the end of this statement, so the atlas is complete
    // on disk when the function returns.
    std::ofstream(path) << "<plist><dict><key>frames</key><dict><key>" << frame
                        << "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict>"
                        << "<key>metadata</key><dict><key>textureFileName</key><string>" << texture
                        << "</string></dict></dict></plist>";
}

// Scenes that load their own pictures and atlases, as the game's screens
// will: a picture from a file, a frame of an atlas and a label.
class TextureEvictionTest : public scene_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"room", "map"}) {
            // The pictures differ in size so that byte totals tell them apart: a back takes 32 *
            // 48 * 4 = 6144 bytes, a sheet 16 * 16 * 4 = 1024.
            ASSERT_TRUE(writeSolidPng(dir_ + "/" + name + "_back.png", 32, 48, 40));
            ASSERT_TRUE(writeSolidPng(dir_ + "/" + name + "_sheet.png", 16, 16, 90));
            const std::string n = name;
            writeAtlas(dir_ + "/" + n + ".plist", n + "_piece.png", n + "_sheet.png");
        }
        ASSERT_TRUE(writeSolidPng(dir_ + "/common_sheet.png", 8, 8, 200));
        writeAtlas(dir_ + "/common.plist", "common_button.png", "common_sheet.png");
        savedPaths_ = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({dir_});
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Both caches are shared by the whole process. Entries left here would spoil the exact
        // counts of textures, atlases and bytes in a test that runs later.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::drainMain();
        FileUtils::shared().setSearchPaths(savedPaths_);
    }

    static Scene* sceneOf(const std::string& name) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create(name + "_back.png"));
        // The atlas has to be loaded before the next line asks for its frame by name. It is asked
        // for on each build, since an earlier switch may have dropped it.
        SpriteFrameCache::shared().addSpriteFramesWithFile(name + ".plist");
        scene->addChild(Sprite::createWithSpriteFrameName(name + "_piece.png"));
        scene->addChild(LabelTTF::create(name, "Helvetica", 14));
        return scene;
    }
    void switchTo(const std::string& name) {
        director().replaceScene(sceneOf(name));
        // The clock moves on by a sixtieth of a second per switch. Tests look at the caches
        // straight after this one step, so both the change of scene and the release of the old
        // one's textures must be done within it.
        director().mainLoop(now_ += 1.0 / 60);
    }
    // Asks Texture2D itself and not the cache's usage().
    static std::size_t liveBytes() { return Texture2D::liveMemory().pixelBytes; }

    testing_support::TempDir temp_{"texture_eviction_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> savedPaths_;
    double now_ = 0;
};

}  // namespace

TEST_F(TextureEvictionTest, AGoneScenesPicturesAndAtlasesAreReleased) {
    // What the process keeps for itself stays: an atlas whose frame it
    // holds, and a texture it made.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("common.plist"));
    // This reference is what keeps the common atlas loaded through the switches; neither scene
    // uses it.
    RefPtr<SpriteFrame> kept(SpriteFrameCache::shared().spriteFrameByName("common_button.png"));
    Image made;
    made.width = made.height = 2;
    // 2 x 2 pixels of 4 bytes each. The key names no file, so a texture dropped by mistake could
    // not be loaded again.
    made.rgba.assign(16, 7);
    ASSERT_NE(TextureCache::shared().addImage("made:dot", made), nullptr);

    switchTo("room");
    ASSERT_NE(TextureCache::shared().textureForKey("room_back.png"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::shared().isPlistLoaded("room.plist"));

    switchTo("map");
    TextureCache& textures = TextureCache::shared();
    EXPECT_EQ(textures.textureForKey("room_back.png"), nullptr);
    EXPECT_EQ(textures.textureForKey("room_sheet.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::shared().isPlistLoaded("room.plist"));
    // The frame must go along with its atlas, or its name would still lead to a frame of the scene
    // that has gone.
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("room_piece.png"), nullptr);
    EXPECT_NE(textures.textureForKey("map_back.png"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::shared().isPlistLoaded("map.plist"));
    EXPECT_TRUE(SpriteFrameCache::shared().isPlistLoaded("common.plist"));
    EXPECT_NE(textures.textureForKey("common_sheet.png"), nullptr);
    EXPECT_NE(textures.textureForKey("made:dot"), nullptr);
    // The caches say what they hold: map's picture and sheet, the common
    // sheet and the made dot; two atlases of one frame each.
    TextureCache::Usage usage = textures.usage();
    EXPECT_EQ(usage.textures, 4u);
    // (1536 + 256 + 64 + 4) pixels * 4 = 7440 bytes. The label adds nothing to this sum.
    EXPECT_EQ(usage.pixelBytes, (32u * 48 + 16 * 16 + 8 * 8 + 2 * 2) * 4);
    EXPECT_EQ(SpriteFrameCache::shared().atlasCount(), 2u);
    EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 2u);

    // Going back loads the room again from its files.
    switchTo("room");
    EXPECT_NE(textures.textureForKey("room_back.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("room_piece.png"), nullptr);
}

TEST_F(TextureEvictionTest, LiveTextureBytesStayFlatOverFiftyRoundTrips) {
    // Each scene alone, from a fresh start.
    switchTo("map");
    const std::size_t mapAlone = liveBytes();
    switchTo("room");
    const std::size_t roomAlone = liveBytes();
    // With no bytes counted at all, the comparisons in the loop would pass without proving
    // anything.
    ASSERT_GT(mapAlone, 0u);
    for (int trip = 1; trip <= 50; ++trip) {
        switchTo("map");
        // Exact equality: a single texture left over from one trip fails here, and the message
        // names the trip.
        ASSERT_EQ(liveBytes(), mapAlone) << "round trip " << trip;
        switchTo("room");
        ASSERT_EQ(liveBytes(), roomAlone) << "round trip " << trip;
    }
    // The room's picture and its sheet.
    EXPECT_EQ(TextureCache::shared().count(), 2u);
}
