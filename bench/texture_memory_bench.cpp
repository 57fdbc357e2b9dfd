// Fifty round trips between two scenes that load their own pictures, atlas
// and label, drawn at 720 x 1280: the live textures and their bytes (CPU
// copies and uploaded) after the first, tenth and fiftieth trip. Flat
// figures mean a gone scene leaves nothing behind.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kTrips = 50;

// Writes a background, a sheet and a plist for each of the two names. The file names must match
// what sceneOf builds from the same name, and the frame key has to end in _piece.png. As RGBA, a
// background holds 360 x 640 x 4 = 921600 bytes and a sheet 256 x 256 x 4 = 262144.
void writeContent(const std::string& dir) {
    for (const std::string name : {"room", "map"}) {
        Image back;
        back.width = 360;
        back.height = 640;
        back.rgba.assign(static_cast<std::size_t>(back.width) * back.height * 4, name == "room" ? 90 : 160);
        writePngFile(dir + "/" + name + "_back.png", back);
        Image sheet;
        sheet.width = sheet.height = 256;
        sheet.rgba.assign(256 * 256 * 4, 200);
        writePngFile(dir + "/" + name + "_sheet.png", sheet);
        // The stream is a temporary, so the plist is flushed and closed when this statement ends,
        // before a scene reads it.
        std::ofstream(dir + "/" + name + ".plist")
            << "<plist><dict><key>frames</key><dict><key>" << name
            << "_piece.png</key><dict><key>frame</key><string>{{0,0},{128,128}}</string></dict></dict>"
            << "<key>metadata</key><dict><key>textureFileName</key><string>" << name
            << "_sheet.png</string></dict></dict></plist>";
    }
}

Scene* sceneOf(const std::string& name) {
    Scene* scene = Scene::create();
    if (Sprite* back = Sprite::create(name + "_back.png")) {
        back->setAnchorPoint(Point(0, 0));
        // With the anchor in the corner, doubling 360 x 640 covers the whole 720 x 1280 design
        // area.
        back->setScale(2);
        scene->addChild(back);
    }
    // The frames have to be registered first, since the next sprite is looked up by its frame
    // name.
    SpriteFrameCache::shared().addSpriteFramesWithFile(name + ".plist");
    if (Sprite* piece = Sprite::createWithSpriteFrameName(name + "_piece.png")) {
        piece->setPosition(360, 640);
        scene->addChild(piece);
    }
    LabelTTF* label = LabelTTF::create(name == "room" ? "찻집" : "지도", "Helvetica", 48);
    label->setPosition(360, 1000);
    scene->addChild(label);
    return scene;
}

void BM_SceneRoundTripsTextureMemory(benchmark::State& state) {
    testing_support::TempDir content("texture_memory_bench");
    writeContent(content.path());
    HeadlessGLContext context;
    std::string error;
    // The GL context has to exist before the renderer is initialised. On failure the benchmark is
    // skipped before the shared director has been touched.
    if (!context.create(720, 1280, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    renderer.init();
    Director& d = Director::shared();
    d.reset();
    d.setFrameSize(Size(720, 1280));
    d.setDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
    d.setRenderer(&renderer);
    FileUtils::shared().setSearchPaths({content.path()});
    double now = 0;
    // Each call builds a new scene, then runs one main loop at a clock moved on by a sixtieth of a
    // second, so the replacement is processed by a real frame.
    auto show = [&](const char* name) {
        d.replaceScene(sceneOf(name));
        d.mainLoop(now += 1.0 / 60);
        context.finishFrame();
    };
    Texture2D::Memory at1, at10, at50;
    for (auto _ : state) {
        for (int trip = 1; trip <= kTrips; ++trip) {
            // Each trip ends on "room", so the three readings are taken after the same scene was
            // shown and can be compared directly.
            show("map");
            show("room");
            if (trip == 1) at1 = Texture2D::liveMemory();
            if (trip == 10) at10 = Texture2D::liveMemory();
            if (trip == kTrips) at50 = Texture2D::liveMemory();
        }
    }
    auto report = [&](const char* when, const Texture2D::Memory& m) {
        state.counters[std::string("textures_") + when] = static_cast<double>(m.textures);
        state.counters[std::string("pixel_KiB_") + when] = m.pixelBytes / 1024.0;
        state.counters[std::string("uploaded_KiB_") + when] = m.uploadedBytes / 1024.0;
    };
    report("trip01", at1);
    report("trip10", at10);
    report("trip50", at50);
    state.counters["cached_textures"] = static_cast<double>(TextureCache::shared().count());
    // The director is shared while the renderer is a local, so the pointer is cleared before the
    // renderer goes. The pool is drained before the caches are emptied, so pending releases come
    // first.
    d.reset();
    d.setRenderer(nullptr);
    AutoreleasePool::drainMain();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}

}  // namespace

// One iteration already holds all fifty trips. A second would overwrite the first-trip reading
// with one taken after fifty earlier trips.
BENCHMARK(BM_SceneRoundTripsTextureMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
