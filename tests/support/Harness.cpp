/*
 * Drives the engine's shared director frame by frame for one test. The constructor saves the
 * FileUtils settings before changing them, and the destructor puts them back. Input methods queue
 * an event and then call StepFrames, which advances the virtual clock and runs the director's main
 * loop. The director, caches and FileUtils are shared, so the lifetimes of two Harness objects
 * must not overlap.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace testing_support {

namespace {

// mkdtemp replaces the XXXXXX in place, so pattern ends up holding the real folder name. The added
// slash lets callers append file names directly. A failure marks the test failed but lets it go on
// with an empty path.
std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "harness_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "Harness: cannot make a temporary writable folder";
        return std::string();
    }
    return pattern + "/";
}

void emptyImageCaches() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
}

}  // namespace

Harness::Harness() : Harness(engine::Size(720, 1280)) {}

Harness::Harness(const engine::Size& frameSize, float designWidth) {
    engine::FileUtils& files = engine::FileUtils::shared();
    savedSearchPaths_ = files.searchPaths();
    savedWritablePath_ = files.writablePath();
    savedPopupNotify_ = files.isPopupNotify();

    engine::Director& d = director();
    d.reset();
    d.setFrameSize(frameSize);
    // Keeps the frame's proportions: 720 x 1280 at width 640 gives 640 * 1280 / 720, about 1137.8.
    // A zero frame width cannot be divided by, so the design becomes square.
    float designHeight = frameSize.width > 0 ? designWidth * frameSize.height / frameSize.width : designWidth;
    d.setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::ExactFit);

    writablePath_ = makeTempFolder();
    files.setWritablePath(writablePath_);
    std::vector<std::string> searchPaths{CONTENT_SOURCE_DIR, TEST_FIXTURES_DIR};
    if (!writablePath_.empty()) {
        picturesPath_ = writablePath_ + "pictures/";
        std::error_code ignored;
        std::filesystem::create_directory(picturesPath_, ignored);
        searchPaths.insert(searchPaths.begin(), picturesPath_);
    }
    files.setSearchPaths(searchPaths);
    emptyImageCaches();
}

Harness::~Harness() {
    // Scenes go first, then objects awaiting release in the pool, and the caches last. capture_ is
    // destroyed after this body, so log lines from the teardown still reach it.
    director().reset();
    engine::AutoreleasePool::drainMain();
    emptyImageCaches();

    engine::FileUtils& files = engine::FileUtils::shared();
    files.setSearchPaths(savedSearchPaths_);
    files.setWritablePath(savedWritablePath_);
    files.setPopupNotify(savedPopupNotify_);
    if (!writablePath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(writablePath_, ignored);
    }
}

bool Harness::AddPicture(const std::string& name, int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Four bytes per pixel, all 0xff, make opaque white: 2 x 3 takes 24 bytes. The cast comes
    // first so that the product is computed as size_t, not int.
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0xff);
    std::string error;
    if (picturesPath_.empty() || !engine::writePngFile(picturesPath_ + name, image, &error)) {
        ADD_FAILURE() << "Harness::AddPicture(" << name << "): " << error;
        return false;
    }
    return true;
}

void Harness::Run(engine::Scene* scene) {
    if (!scene) {
        ADD_FAILURE() << "Harness::Run: null scene";
        return;
    }
    if (RunningScene())
        director().replaceScene(scene);
    else
        director().runWithScene(scene);
    StepFrames(1);
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        now_ += kFrameSeconds;
        director().mainLoop(now_);
    }
}

void Harness::StepSeconds(double seconds) {
    if (seconds <= 0) return;
    // The small allowance keeps 0.5 s at 30 frames despite rounding.
    StepFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

void Harness::TouchBegan(const engine::Point& point) {
    director().queueTouchBegan(point);
    StepFrames(1);
}

void Harness::TouchMoved(const engine::Point& point) {
    director().queueTouchMoved(point);
    StepFrames(1);
}

void Harness::TouchEnded(const engine::Point& point) {
    director().queueTouchEnded(point);
    StepFrames(1);
}

void Harness::TouchCancelled(const engine::Point& point) {
    director().queueTouchCancelled(point);
    StepFrames(1);
}

void Harness::Tap(const engine::Point& point) {
    TouchBegan(point);
    TouchEnded(point);
}

void Harness::TapNode(const engine::Node* node) {
    if (!node) {
        ADD_FAILURE() << "Harness::TapNode: null node";
        return;
    }
    Tap(WorldCentre(node));
}

void Harness::Drag(const engine::Point& from, const engine::Point& to, int steps) {
    TouchBegan(from);
    if (steps < 1) steps = 1;
    // The last move lands on the end point, as i / steps is then 1. From x 0 to 100 in 4 steps,
    // the moves are at 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) TouchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    TouchEnded(to);
}

void Harness::PressBack() {
    director().queueBackKey();
    StepFrames(1);
}

// The centre is taken in the node's own space, (50, 20) for a 100 x 40 node, and then converted.
// The node must not be null; TapNode checks that before calling.
engine::Point Harness::WorldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

// An empty list returns root itself, and a null root gives null.
engine::Node* Harness::FindByTagPath(engine::Node* root, std::initializer_list<int> tags) {
    engine::Node* node = root;
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

}  // namespace testing_support
