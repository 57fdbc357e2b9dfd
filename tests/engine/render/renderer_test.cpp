#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

constexpr int kFrameW = 64;
constexpr int kFrameH = 128;

// A solid image, or one whose four quadrants have their own colours
// (top-left, top-right, bottom-left, bottom-right as the image is seen).
std::shared_ptr<Image> solidImage(int w, int h, Color4B c) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
        img->rgba[i] = c.r;
        img->rgba[i + 1] = c.g;
        img->rgba[i + 2] = c.b;
        img->rgba[i + 3] = c.a;
    }
    return img;
}

std::shared_ptr<Image> quadrantImage(int w, int h, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    auto img = solidImage(w, h, tl);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return img;
}

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context_.create(kFrameW, kFrameH, &error)) << error;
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
        Director::shared().setRenderer(nullptr);
        AutoreleasePool::drainMain();
    }

    // Draws one frame and reads it back.
    Image frame() {
        Director::shared().mainLoop(t_ += 1.0 / 60);
        return renderer_.readPixels();
    }
    // The pixel at design point (x, y), origin bottom left.
    static Color4B at(const Image& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, img.height - 1 - y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    static void expectNear(Color4B got, Color4B want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    HeadlessGLContext context_;
    Renderer renderer_;
    Scene* scene_ = nullptr;
    double t_ = 0;
};

}  // namespace

TEST_F(RendererTest, ColourLayerFillsItsRectangleOnly) {
    LayerColor* layer = LayerColor::create(kRed, 20, 30);
    layer->setPosition(10, 40);
    scene_->addChild(layer);
    Image img = frame();
    expectNear(at(img, 15, 50), kRed);
    expectNear(at(img, 29, 69), kRed);
    expectNear(at(img, 5, 50), Color4B(0, 0, 0, 255));
    expectNear(at(img, 15, 75), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, DesignPointsStretchToTheFrame) {
    // Exact fit: a 32 x 64 design on the 64 x 128 frame doubles everything.
    Director::shared().setDesignResolutionSize(32, 64, ResolutionPolicy::ExactFit);
    LayerColor* layer = LayerColor::create(kGreen, 8, 8);
    layer->setPosition(4, 4);
    scene_->addChild(layer);
    Image img = frame();
    expectNear(at(img, 9, 9), kGreen);
    expectNear(at(img, 23, 23), kGreen);
    expectNear(at(img, 25, 25), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, RotatedTintedAtlasFrameShowsUpright) {
    // The atlas holds a 16 x 8 frame turned a quarter clockwise, so its
    // region is 8 wide and 16 high. Upright the frame is red on its left
    // half and green on its right half.
    auto atlas = std::make_shared<Image>(*solidImage(8, 16, kBlue));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // Turning a quarter clockwise puts the frame's left half on top.
            Color4B c = y < 8 ? kRed : kGreen;
            std::uint8_t* p = &atlas->rgba[(static_cast<std::size_t>(y) * 8 + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    Texture2D* texture = Texture2D::create(atlas, 1);
    SpriteFrame* f = SpriteFrame::create(texture, Rect(0, 0, 16, 8), true);
    Sprite* sprite = Sprite::createWithSpriteFrame(f);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(10, 10);
    sprite->setScale(2);  // 32 x 16 on screen
    sprite->setColor(Color3B(255, 255, 128));  // tint: halves blue
    scene_->addChild(sprite);
    Image img = frame();
    Color4B left = at(img, 14, 18), right = at(img, 36, 18);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g, 10);
    EXPECT_GT(right.g, 240);
    EXPECT_LT(right.r, 10);
    expectNear(at(img, 45, 18), Color4B(0, 0, 0, 255));

    // A quarter turn clockwise of the whole sprite puts the red half on top.
    sprite->setAnchorPoint(Point(0.5f, 0.5f));
    sprite->setPosition(32, 64);
    sprite->setRotation(90);
    img = frame();
    EXPECT_GT(at(img, 32, 74).r, 240);  // above the centre
    EXPECT_GT(at(img, 32, 54).g, 240);  // below the centre
}

TEST_F(RendererTest, OpacityBlendsWithWhatIsBehind) {
    scene_->addChild(LayerColor::create(kWhite, kFrameW, kFrameH));
    Sprite* sprite = Sprite::createWithTexture(Texture2D::create(solidImage(4, 4, kBlue), 1));
    sprite->setScale(5);
    sprite->setPosition(32, 32);
    sprite->setOpacity(128);
    scene_->addChild(sprite);
    // Children are not faded with their parent.
    Sprite* child = Sprite::createWithTexture(Texture2D::create(solidImage(4, 4, kRed), 1));
    child->setAnchorPoint(Point(0, 0));
    child->setPosition(4, 0);  // just right of the parent: world 42..62
    sprite->addChild(child);
    Image img = frame();
    expectNear(at(img, 30, 30), Color4B(127, 127, 255, 255), 4);
    expectNear(at(img, 50, 30), kRed, 4);  // the child, at full opacity
}

TEST_F(RendererTest, ScissorClipsToARectangleUnderAnOffsetParent) {
    struct ClipNode : Node {
        Rect clip;
        void visit(Renderer* r) override {
            if (r) r->pushScissor(clip);
            Node::visit(r);
            if (r) r->popScissor();
        }
    };
    auto* parent = new ClipNode;
    parent->init();
    parent->autorelease();
    parent->setPosition(20, 30);
    parent->clip = Rect(20, 30, 10, 10);  // in design points
    parent->addChild(LayerColor::create(kRed, 40, 40));
    scene_->addChild(parent);
    scene_->addChild(LayerColor::create(kGreen, 4, 4));  // drawn after the clip ends
    Image img = frame();
    expectNear(at(img, 25, 35), kRed);
    expectNear(at(img, 35, 35), Color4B(0, 0, 0, 255));
    expectNear(at(img, 25, 45), Color4B(0, 0, 0, 255));
    expectNear(at(img, 1, 1), kGreen);
}

TEST_F(RendererTest, DestinationColourBlendBrightensWhatIsBehind) {
    scene_->addChild(LayerColor::create(Color4B(100, 50, 20, 255), kFrameW, kFrameH));
    Sprite* hole = Sprite::createWithTexture(Texture2D::create(solidImage(8, 8, Color4B(128, 128, 128, 255)), 1));
    hole->setPosition(32, 64);
    hole->setBlendFunc(BlendFunc{blend::kDstColor, blend::kOne});
    scene_->addChild(hole);
    Image img = frame();
    // dst * src + dst * 1 = dst * 1.5
    expectNear(at(img, 32, 64), Color4B(150, 75, 30, 255), 3);
    expectNear(at(img, 5, 5), Color4B(100, 50, 20, 255));
}

TEST_F(RendererTest, FlipsMirrorTheImage) {
    Texture2D* texture = Texture2D::create(quadrantImage(8, 8, kRed, kGreen, kBlue, kWhite), 1);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(4);
    sprite->setFlipX(true);
    scene_->addChild(sprite);
    Image img = frame();
    expectNear(at(img, 4, 28), kGreen);  // top left shows the top-right quadrant
    expectNear(at(img, 28, 4), kBlue);   // bottom right shows the bottom-left quadrant
}

TEST_F(RendererTest, BatchOfOneTextureIsOneDrawCall) {
    Texture2D* texture = Texture2D::create(quadrantImage(8, 8, kRed, kGreen, kBlue, kWhite), 1);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 4);
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
        s->setPosition(static_cast<float>(i % 8) * 8, static_cast<float>(i / 8) * 8);
        batch->addChild(s, i % 3 - 1);
    }
    scene_->addChild(batch);
    frame();
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 1u);

    // A different blend function starts a new batch.
    Sprite* other = Sprite::createWithTexture(texture);
    other->setBlendFunc(BlendFunc{blend::kOne, blend::kOne});
    scene_->addChild(other);
    frame();
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 2u);
}

TEST_F(RendererTest, RenderTextureServesAsASpriteTexture) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    // Red on the bottom half, green on the top half.
    Node* content = Node::create();
    content->addChild(LayerColor::create(kRed, 16, 8));
    LayerColor* top = LayerColor::create(kGreen, 16, 8);
    top->setPosition(0, 8);
    content->addChild(top);
    rt->render(content, Color4B(0, 0, 0, 0));

    Sprite* sprite = Sprite::createWithTexture(rt->getTexture());
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(10, 10);
    sprite->setScale(2);
    scene_->addChild(sprite);
    Image img = frame();
    expectNear(at(img, 20, 14), kRed);
    expectNear(at(img, 20, 36), kGreen);
    expectNear(at(img, 50, 20), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, ScreenshotIsTopRowFirst) {
    LayerColor* top = LayerColor::create(kRed, kFrameW, 10);
    top->setPosition(0, kFrameH - 10);
    scene_->addChild(top);
    Image img = frame();
    const std::uint8_t* first = img.pixel(0, 0);
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(img.pixel(0, kFrameH - 1)[0], 0);
}

TEST_F(RendererTest, ScrollViewClipsItsContentToTheView) {
    Node* content = Node::create();
    content->addChild(LayerColor::create(kRed, 60, 60));
    ScrollView* view = ScrollView::create(Size(20, 20), content);
    ASSERT_NE(view, nullptr);
    view->setPosition(10, 10);
    scene_->addChild(view);
    Image img = frame();
    // Whatever offset the view rests at, only its own 20 x 20 shows.
    expectNear(at(img, 15, 15), kRed);
    expectNear(at(img, 28, 28), kRed);
    expectNear(at(img, 35, 15), Color4B(0, 0, 0, 255));
    expectNear(at(img, 15, 35), Color4B(0, 0, 0, 255));

    view->setClippingToBounds(false);
    img = frame();
    EXPECT_GT(at(img, 35, 15).r + at(img, 15, 35).r, 200);
}

TEST_F(RendererTest, FlippedTrimmedFrameMirrorsWhereItsRectangleSits) {
    // A 4 x 4 frame trimmed out of a 16 x 8 picture: its centre sits 4 left
    // of and 2 above the picture's centre, so upright it covers x 2..6 and
    // y 4..8 of the picture. Shown twice the size at the origin.
    Texture2D* texture = Texture2D::create(solidImage(4, 4, kRed), 1);
    RefPtr<SpriteFrame> f(SpriteFrame::create(texture, Rect(0, 0, 4, 4), false, Point(-4, 2), Size(16, 8)));
    struct Case {
        bool flipX, flipY;
        int x, y;  // the centre of the drawn rectangle on screen
    };
    for (Case c : {Case{false, false, 8, 12}, Case{true, false, 24, 12}, Case{false, true, 8, 4},
                   Case{true, true, 24, 4}}) {
        Sprite* sprite = Sprite::createWithSpriteFrame(f.get());
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(2);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        scene_->addChild(sprite);
        Image img = frame();
        SCOPED_TRACE(testing::Message() << "flip x " << c.flipX << " y " << c.flipY);
        expectNear(at(img, c.x, c.y), kRed);
        // The mirror image of that place stays empty.
        expectNear(at(img, 32 - c.x, c.y), Color4B(0, 0, 0, 255));
        expectNear(at(img, c.x, 16 - c.y), Color4B(0, 0, 0, 255));
        sprite->removeFromParent();
    }
}
