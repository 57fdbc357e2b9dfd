/*
 * Checks when textures keep their pixels in memory, and that a scene looks the same after its GL
 * context has been replaced. The fixture writes small pictures to a temporary directory, points
 * the shared FileUtils there and runs a scene through the shared Director into a headless context.
 * Drawing a frame uploads the textures it uses, so the tests compare memory counts and images
 * around calls to frame. Redrawer stands for the owner of a render texture and repeats its drawing
 * when told that the context is back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kFrameW = 96;
constexpr int kFrameH = 128;

// Four quadrants of their own colours, so a picture shown wrongly shows.
Image quadrants(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Red tells left from right, green top from bottom, and blue alternates from pixel to
            // pixel, so a flip or a shift by one pixel changes the picture. In an 8 x 8 image
            // pixel (0, 0) is 250, 200, 90 and pixel (7, 7) is 20, 60, 90.
            p[0] = x < w / 2 ? 250 : 20;
            p[1] = y < h / 2 ? 200 : 60;
            p[2] = (x + y) % 2 ? 180 : 90;
            p[3] = 255;
        }
    return img;
}

class TextureUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writePngFile(dir_ + "/picture.png", quadrants(8, 8)));
        ASSERT_TRUE(writePngFile(dir_ + "/sheet.png", quadrants(16, 16)));
        // The piece takes 8 x 8 pixels from (4, 4) of the 16 x 16 sheet, so it reaches into all
        // four quadrants.
        std::ofstream(dir_ + "/sheet.plist")
            << "<plist><dict><key>frames</key><dict><key>piece.png</key><dict><key>frame</key>"
               "<string>{{4,4},{8,8}}</string></dict></dict></dict></plist>";
        savedPaths_ = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({dir_});
        std::string error;
        ASSERT_TRUE(context_.create(kFrameW, kFrameH, &error)) << error;
        // GL calls need a current context, so the renderer starts up only after create has
        // succeeded.
        ASSERT_TRUE(renderer_.init());
        Director& d = Director::shared();
        d.reset();
        d.setFrameSize(Size(kFrameW, kFrameH));
        d.setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::ExactFit);
        d.setRenderer(&renderer_);
        scene_ = Scene::create();
        d.runWithScene(scene_);
    }
    void TearDown() override {
        Director::shared().reset();
        AutoreleasePool::drainMain();
        // The shared caches outlive the test. Emptying them keeps the next test from meeting
        // textures that were uploaded in a context that is gone.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        FileUtils::shared().setSearchPaths(savedPaths_);
    }

    Image frame() {
        Director::shared().mainLoop(t_ += 1.0 / 60);
        return renderer_.readPixels();
    }
    Sprite* place(Sprite* sprite, float x, float y) {
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(x, y);
        sprite->setScale(2);
        scene_->addChild(sprite);
        return sprite;
    }

    testing_support::TempDir temp_{"texture_upload_test"};
    std::string dir_ = temp_.path();
    std::vector<std::string> savedPaths_;
    // Declared ahead of renderer_, so the renderer is destroyed while the context still exists.
    HeadlessGLContext context_;
    Renderer renderer_;
    Scene* scene_ = nullptr;
    double t_ = 0;
};

// Redraws a render texture whenever the GL context comes back, as its owner
// must: only the GPU held that drawing.
class Redrawer : public Ref {
public:
    // Draws at once, so a GL context must already exist. draws is 1 after construction and goes up
    // with each restore.
    explicit Redrawer(RenderTexture* target) : target_(target) {
        NotificationCenter::shared().addObserver(this, objectHandler(&Redrawer::draw), kGLContextRestoredNotification);
        draw(nullptr);
    }
    // Without this a later notification could call into a destroyed object.
    ~Redrawer() override { NotificationCenter::shared().removeAllObservers(this); }
    void draw(Ref*) {
        RefPtr<Node> content(Node::create());
        // Blue covers heights 0 to 4 and yellow 4 to 8, which together fill the 8 x 8 target.
        content->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 8, 4));
        LayerColor* top = LayerColor::create(Color4B(255, 255, 0, 255), 8, 4);
        top->setPosition(0, 4);
        content->addChild(top);
        target_->render(content.get(), Color4B(0, 0, 0, 0));
        ++draws;
    }
    int draws = 0;

private:
    RefPtr<RenderTexture> target_;
};

}  // namespace

TEST_F(TextureUploadTest, UploadedTexturesGiveUpTheirPixelsUnlessTheyAreTheOnlyCopy) {
    Sprite* picture = place(Sprite::create("picture.png"), 0, 0);
    LabelTTF* label = LabelTTF::create("글자", "Helvetica", 16);
    scene_->addChild(label);
    Texture2D* made = Texture2D::create(std::make_shared<Image>(quadrants(4, 4)), 1);
    place(Sprite::createWithTexture(made), 40, 0);
    ASSERT_NE(picture, nullptr);
    Texture2D* fromFile = picture->getTexture();
    ASSERT_NE(fromFile->image(), nullptr);
    // Taken before the first frame, since the label's image is gone after the upload. It is
    // measured because the size depends on the font.
    const std::size_t labelPixels = label->getTexture()->pixelBytes();
    ASSERT_GT(labelPixels, 0u);

    Texture2D::Memory before = Texture2D::liveMemory();
    frame();
    Texture2D::Memory after = Texture2D::liveMemory();
    // The file's and the label's pixels come back from their sources; the
    // made texture's are all there is.
    EXPECT_EQ(fromFile->image(), nullptr);
    EXPECT_EQ(label->getTexture()->image(), nullptr);
    ASSERT_NE(made->image(), nullptr);
    // The picture gives up 8 * 8 * 4 = 256 bytes and the label its own; the 4 * 4 * 4 = 64 bytes
    // of made stay in memory but count as uploaded. That second figure is a total over live
    // textures, so one left over from another test would upset it.
    EXPECT_EQ(before.pixelBytes - after.pixelBytes, 8u * 8 * 4 + labelPixels);
    EXPECT_EQ(after.uploadedBytes, 8u * 8 * 4 + labelPixels + 4 * 4 * 4);
    EXPECT_EQ(TextureCache::shared().usage().pixelBytes, 0u);
    EXPECT_EQ(TextureCache::shared().usage().uploadedBytes, 8u * 8 * 4);

    // A reader of the pixels asks for them: they come back from the file and
    // stay through later uploads.
    fromFile->setKeepsPixels(true);
    // No frame is drawn in between, so the call above has to bring the pixels back by itself.
    ASSERT_NE(fromFile->image(), nullptr);
    Image expected = quadrants(8, 8);
    EXPECT_EQ(fromFile->image()->rgba, expected.rgba);
}

TEST_F(TextureUploadTest, EveryTextureAndLabelComesBackInANewContext) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
    place(Sprite::create("picture.png"), 0, 0);
    place(Sprite::createWithSpriteFrameName("piece.png"), 24, 0);
    // At double size the four pictures are at most 16 wide and start 24 apart, so none hides
    // another.
    place(Sprite::createWithTexture(Texture2D::create(std::make_shared<Image>(quadrants(4, 4)), 1)), 48, 0);
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8));
    RefPtr<Redrawer> redrawer = makeRef<Redrawer>(target.get());
    place(Sprite::createWithTexture(target->getTexture()), 72, 0);
    LabelTTF* label = LabelTTF::create("다시", "Helvetica", 20);
    label->setPosition(48, 80);
    scene_->addChild(label);
    // Lies behind the opaque picture, which is also 16 x 16 on screen, so green shows if the
    // picture fails to draw.
    scene_->addChild(LayerColor::create(Color4B(0, 128, 0, 255), 16, 16), -1);

    const Image before = frame();
    // Design (x, y) from the bottom left: the picture's red corner, the
    // render texture's blue half.
    auto at = [](const Image& img, int x, int y) { return img.pixel(x, img.height - 1 - y); };
    // Keeps the final comparison from passing on two blank frames.
    ASSERT_GT(at(before, 2, 2)[0], 200);
    ASSERT_GT(at(before, 76, 2)[2], 200);
    frame();  // drawn from uploaded textures only

    // The context goes with everything in it, as a phone's does in the
    // background, and a new one takes its place.
    context_.destroy();
    std::string error;
    ASSERT_TRUE(context_.create(kFrameW, kFrameH, &error)) << error;
    // Has to follow the creation of the new context, because the restore uploads and draws into
    // it.
    ASSERT_TRUE(Director::shared().restoreGLContext());
    // One draw from the constructor and one from the restore.
    EXPECT_EQ(redrawer->draws, 2);

    const Image after = frame();
    ASSERT_EQ(after.width, before.width);
    // Nothing in the scene moves, so the bytes must match exactly. EXPECT_TRUE avoids printing 96
    // * 128 * 4 = 49152 of them.
    EXPECT_TRUE(after.rgba == before.rgba) << "the frame drawn in the new context differs";
    // Brought back for the upload, the pixels went again after it.
    EXPECT_EQ(TextureCache::shared().usage().pixelBytes, 0u);
}
