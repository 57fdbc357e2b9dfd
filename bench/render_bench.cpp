// Draw submission of 2,000 sprites from one atlas under one batch node:
// draw calls per frame and the CPU time of the visit and the submission
// (glFinish is left out, so the rasteriser's work is not counted).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"

using namespace engine;

namespace {

std::shared_ptr<Image> atlasImage() {
    auto img = std::make_shared<Image>();
    img->width = 256;
    img->height = 256;
    img->rgba.assign(256 * 256 * 4, 200);
    return img;
}

void BM_BatchedSpritesFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessGLContext context;
    std::string error;
    if (!context.create(720, 1280, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    renderer.init();
    Director& d = Director::shared();
    d.reset();
    d.setFrameSize(Size(720, 1280));
    d.setDesignResolutionSize(640, 640.0f * 1280 / 720, ResolutionPolicy::ExactFit);
    d.setRenderer(&renderer);
    Texture2D* texture = Texture2D::create(atlasImage(), 1);
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 64);
    for (int i = 0; i < count; ++i) {
        // Sixteen 64 x 64 frames of the atlas, some rotated.
        Rect rect(static_cast<float>((i % 4) * 64), static_cast<float>(((i / 4) % 4) * 64), 64, 64);
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, rect, i % 5 == 0));
        s->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 22);
        s->setRotation(static_cast<float>(i % 360));
        s->setScale(0.5f);
        batch->addChild(s, i % 3 - 1);
    }
    scene->addChild(batch);
    d.runWithScene(scene);
    double t = 0;
    d.mainLoop(t);
    for (auto _ : state) d.mainLoop(t += 1.0 / 60);
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    state.counters["sprites"] = count;
    state.SetItemsProcessed(state.iterations() * count);
    d.reset();
    d.setRenderer(nullptr);
    AutoreleasePool::drainMain();
}
BENCHMARK(BM_BatchedSpritesFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
