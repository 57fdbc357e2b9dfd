/*
 * Draws nested ScrollViews through a Renderer into an off-screen GL context and reads the pixels
 * back to see where red content got through. SetUp points the shared Director at the fixture's
 * renderer, each mainLoop call draws a frame, and readPixels must follow it. TearDown detaches the
 * Director again and drains the pool while the GL context still exists.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "utils/scroll_view.h"

namespace {

constexpr int kSide = 100;
const engine::Color4B kRed(255, 0, 0, 255);

class ScrollViewClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context_.create(kSide, kSide, &error)) << error;
        ASSERT_TRUE(renderer_.init());
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setFrameSize(engine::Size(kSide, kSide));
        // Design size and frame size match, so one scene point is one pixel.
        d.setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::ExactFit);
        d.setRenderer(&renderer_);
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }
    void TearDown() override {
        engine::Director::shared().reset();
        engine::Director::shared().setRenderer(nullptr);
        engine::AutoreleasePool::drainMain();
    }

    static ScrollView* View(float side, engine::Node* content) {
        auto* view = new ScrollView;
        view->initWithViewSize(engine::Size(side, side), nullptr);
        view->setContentSize(content->getContentSize());
        view->addChild(content);
        view->autorelease();
        return view;
    }
    bool RedAt(const engine::Image& image, int x, int y) const {
        // Scene y grows upward while image rows count from the top, so y = 20 is read from row 79.
        const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }

    // Declared before renderer_, so it is destroyed after it.
    engine::HeadlessGLContext context_;
    engine::Renderer renderer_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ScrollViewClipTest, ViewInsideAClippedViewKeepsTheOuterClip) {
    // The inner view is larger than the outer one; what it draws must stay
    // inside both.
    ScrollView* inner = View(80, engine::LayerColor::create(kRed, 80, 80));
    ScrollView* outer = View(40, engine::Layer::create());
    outer->getContainer()->setContentSize(engine::Size(40, 40));
    outer->addChild(inner);
    outer->setPosition(engine::Point(10, 10));
    scene_->addChild(outer);

    engine::Director::shared().mainLoop(1.0 / 60);
    const engine::Image image = renderer_.readPixels();
    // outer covers 10 to 50 on both axes and inner 10 to 90. So (48, 48) is inside both, (60, 60)
    // and (80, 30) are inside inner alone, and (5, 5) is outside both.
    EXPECT_TRUE(RedAt(image, 20, 20));
    EXPECT_TRUE(RedAt(image, 48, 48));
    EXPECT_FALSE(RedAt(image, 60, 60));
    EXPECT_FALSE(RedAt(image, 80, 30));
    EXPECT_FALSE(RedAt(image, 5, 5));

    // Drawing after the views is not clipped at all.
    engine::LayerColor* after = engine::LayerColor::create(kRed, 10, 10);
    after->setPosition(engine::Point(85, 85));
    scene_->addChild(after);
    engine::Director::shared().mainLoop(2.0 / 60);
    EXPECT_TRUE(RedAt(renderer_.readPixels(), 90, 90));
}

}  // namespace
