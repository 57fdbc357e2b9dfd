/*
 * Drives the game through a list of steps without a window and judges each screen by its pixels.
 * Start builds the context, renderer, folders and director in that order, and has to succeed
 * before anything else is called. Run then takes the steps one by one: a step's actions queue
 * input and advance a virtual clock, the frame is read back and saved, and Check compares sampled
 * pixels with the probes. Steps share one game, one clock and one director, so each begins with
 * whatever the one before left behind. Failures are gathered as text and do not stop the run.
 */
#include "tour.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game_application.h"
#include "utils/velto_notificator.h"
#include "views/base/layer/base_scene.h"

namespace tour {

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr double kFrameSeconds = 1.0 / 60;
// A shot with fewer colours than this on a coarse grid is blank.
constexpr std::size_t kMinimumColours = 3;
constexpr int kGrid = 24;
// Allowed difference per channel, not in total: against a red of 86, anything from 62 to 110
// matches.
constexpr int kTolerance = 24;

int Brightness(const engine::Color3B& c) {
    return c.r + c.g + c.b;
}

bool Near(const engine::Color3B& a, const engine::Color3B& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

std::string Describe(const engine::Color3B& c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

}  // namespace

const engine::Color3B Tour::kSceneColour(86, 118, 150);

Tour::Tour(std::string content_dir, std::string out_dir)
    // Relative asset names are looked up in the content folders, so the
    // folder itself must be absolute.
    : content_dir_(std::filesystem::absolute(content_dir).string()), out_dir_(std::move(out_dir)) {}

// Also runs after a Start that stopped midway, so the application may be null and the writable
// folder unset. The director is given a plain pointer to the renderer, which is cleared here
// before the member frees it. Members are destroyed in reverse order of declaration, so the
// renderer goes while its GL context still exists.
Tour::~Tour() {
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setRenderer(nullptr);
    application_.reset();
    DataController::PurgeController();
    VeltoNotificator::PurgeNotificator();
    engine::AutoreleasePool::drainMain();
    engine::setSharedAudioBackend(nullptr);
    // Empty until mkdtemp has succeeded, so only a folder made by this tour is removed.
    if (!writable_dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(writable_dir_, ignored);
    }
}

bool Tour::Start(std::string& error) {
    context_ = std::make_unique<engine::HeadlessGLContext>();
    if (!context_->create(kFrameWidth, kFrameHeight, &error)) return false;
    renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->init()) {
        error = "the renderer could not start";
        return false;
    }
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tour_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "no temporary writable folder";
        return false;
    }
    writable_dir_ = pattern + "/";
    std::error_code made;
    std::filesystem::create_directories(out_dir_, made);
    if (made) {
        error = "cannot make " + out_dir_;
        return false;
    }
    // Pictures of an earlier tour would mix with this one's numbering.
    for (const auto& entry : std::filesystem::directory_iterator(out_dir_, made)) {
        if (entry.path().extension() != ".png") continue;
        // atoi stops at the dash, so "07-title.png" gives 7. A name without leading digits gives
        // 0, which lies below the default range and is kept. The range must be set before Start,
        // as this is where it is used.
        const int number = std::atoi(entry.path().filename().string().c_str());
        if (number >= first_picture_ && number <= last_picture_) std::filesystem::remove(entry.path(), made);
    }

    engine::FileUtils& files = engine::FileUtils::shared();
    files.setSearchPaths({content_dir_});
    files.setWritablePath(writable_dir_);
    // Offscreen nobody hears: sounds are recorded.
    engine::setSharedAudioBackend(std::make_unique<engine::RecordingAudioBackend>());

    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
    // The design height is derived from the frame's own proportions, so ExactFit scales both axes
    // alike: a design width of 360 would give a height of 640.
    director.setDesignResolutionSize(GameApplication::kDesignWidth,
                                     GameApplication::kDesignWidth * kFrameHeight / kFrameWidth,
                                     engine::ResolutionPolicy::ExactFit);
    director.setRenderer(renderer_.get());
    return true;
}

void Tour::Launch() {
    application_ = std::make_unique<GameApplication>();
    application_->applicationDidFinishLaunching();
    // Whatever screens come first, the data is loaded from here on.
    DataController::SharedController();
}

engine::Size Tour::WinSize() const {
    return engine::Director::shared().getWinSize();
}

// The returned scene has already been through one frame. The pointer kept in scene_ is a plain
// one, good only until another scene replaces this one.
BaseScene* Tour::PlainScene(const char* title) {
    BaseScene* scene = BaseScene::create();
    const engine::Size win = WinSize();
    scene->addChild(
        engine::LayerColor::create(engine::Color4B(kSceneColour.r, kSceneColour.g, kSceneColour.b, 255)), -1);
    engine::LabelTTF* label = engine::LabelTTF::create(title ? title : "", "Helvetica-Bold", 36);
    label->setPosition(engine::Point(win.width / 2, win.height - 60));
    scene->addChild(label);
    // A row of blocks along the bottom, so that dimming and covering show.
    const engine::Color4B blocks[] = {{230, 190, 80, 255}, {200, 90, 90, 255}, {90, 170, 110, 255}};
    for (int i = 0; i < 3; ++i) {
        engine::LayerColor* block = engine::LayerColor::create(blocks[i], 140, 80);
        // Blocks start at x 70, 250 and 430, each 140 wide with gaps of 40, and cover y 40 to 120.
        // A probe for the scene's own colour must keep clear of them.
        block->setPosition(engine::Point(70 + 180 * i, 40));
        scene->addChild(block, -1);
    }
    engine::Director::shared().runWithScene(scene);
    scene_ = scene;
    Frames(1);
    return scene;
}

// The clock runs on from call to call and is never set back, so time does not jump between steps.
// Zero or a negative count does nothing.
void Tour::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        now_ += kFrameSeconds;
        engine::Director::shared().mainLoop(now_);
    }
}

void Tour::Seconds(double seconds) {
    // Rounds to the nearest frame: 3.5 seconds make 210 frames, while anything under half a frame
    // makes none.
    Frames(static_cast<int>(seconds / kFrameSeconds + 0.5));
}

void Tour::TouchBegan(const engine::Point& point) {
    engine::Director::shared().queueTouchBegan(point);
    Frames(1);
}

void Tour::TouchMoved(const engine::Point& point) {
    engine::Director::shared().queueTouchMoved(point);
    Frames(1);
}

void Tour::TouchEnded(const engine::Point& point) {
    engine::Director::shared().queueTouchEnded(point);
    Frames(1);
}

// Press and release fall in separate frames, so a tap advances the clock by two.
void Tour::Tap(const engine::Point& point) {
    TouchBegan(point);
    TouchEnded(point);
}

void Tour::TapNode(const engine::Node* node) {
    // A missing node is reported on stderr but not counted as a failure; no frame runs, and the
    // step carries on.
    if (!node) {
        std::fprintf(stderr, "tour: no node to tap\n");
        return;
    }
    Tap(WorldCentre(node));
}

engine::Point Tour::WorldPoint(const engine::Node* node, const engine::Point& local) {
    return node ? node->convertToWorldSpace(local) : engine::Point();
}

engine::Point Tour::WorldCentre(const engine::Node* node) {
    if (!node) return engine::Point();
    const engine::Size size = node->getContentSize();
    return WorldPoint(node, engine::Point(size.width / 2, size.height / 2));
}

void Tour::PressBack() {
    engine::Director::shared().queueBackKey();
    Frames(1);
}

engine::Color3B Tour::PixelAt(const engine::Image& image, const engine::Point& design) const {
    const engine::Size win = WinSize();
    int x = static_cast<int>(design.x * image.width / win.width);
    // Design y grows upwards while image rows count from the top, hence the flip. In a 1280-row
    // picture y 0 reads row 1279; the full design height gives -1, which the clamp below turns
    // into row 0.
    int y = image.height - 1 - static_cast<int>(design.y * image.height / win.height);
    x = std::max(0, std::min(image.width - 1, x));
    y = std::max(0, std::min(image.height - 1, y));
    const std::uint8_t* p = image.pixel(x, y);
    return engine::Color3B(p[0], p[1], p[2]);
}

void Tour::Check(const TourStep& step, const std::vector<Probe>& probes, const engine::Image& image,
                 std::vector<std::string>& failures) const {
    if (image.empty()) {
        failures.push_back(step.screen + ": no picture");
        return;
    }
    std::set<std::tuple<int, int, int>> colours;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            // In a 720 by 1280 picture the samples lie 30 pixels apart across and about 53 down.
            const std::uint8_t* p = image.pixel(gx * image.width / kGrid, gy * image.height / kGrid);
            // Dividing by 8 merges close shades, so red 80 to 87 counts as one value and slight
            // variations do not pass for drawing.
            colours.insert({p[0] / 8, p[1] / 8, p[2] / 8});
        }
    if (colours.size() < kMinimumColours) failures.push_back(step.screen + ": the picture is blank");

    for (const Probe& probe : probes) {
        const engine::Color3B got = PixelAt(image, probe.at);
        bool good = false;
        std::string wanted;
        switch (probe.kind) {
            case Probe::kLit:
                // The channels are summed, so (24,24,24) just fails, while a single channel of 73
                // is enough.
                good = Brightness(got) > 3 * 24;
                wanted = "something drawn";
                break;
            case Probe::kDimmed:
                // The scene's channels add up to 354, so the sum must be below 294. Hue plays no
                // part: any dark enough colour passes.
                good = Brightness(got) + 60 < Brightness(kSceneColour);
                wanted = "darker than the scene " + Describe(kSceneColour);
                break;
            case Probe::kScene:
                good = Near(got, kSceneColour);
                wanted = "the scene's colour " + Describe(kSceneColour);
                break;
            case Probe::kColour:
                good = Near(got, probe.colour);
                wanted = Describe(probe.colour);
                break;
        }
        if (!good)
            failures.push_back(step.screen + ": " + probe.what + " at (" + std::to_string(int(probe.at.x)) +
                               "," + std::to_string(int(probe.at.y)) + ") is " + Describe(got) + ", wanted " +
                               wanted);
    }
}

int Tour::Run(const std::vector<TourStep>& steps, int first_number) {
    std::vector<std::string> failures;
    int number = first_number - 1;
    for (const TourStep& step : steps) {
        ++number;
        // Probes come from Expect calls made during reach. Clearing first keeps the previous
        // step's out, and also drops any added by its leave.
        found_probes_.clear();
        step.reach(*this);
        std::vector<Probe> probes = step.probes;
        probes.insert(probes.end(), found_probes_.begin(), found_probes_.end());
        char name[16];
        std::snprintf(name, sizeof name, "%02d-", number);
        const std::string path = out_dir_ + "/" + name + step.screen + ".png";
        // Reads what the last frame drew, so reach must end with a frame that shows its final
        // change.
        const engine::Image image = renderer_->readPixels();
        std::string error;
        if (!engine::writePngFile(path, image, &error))
            failures.push_back(step.screen + ": cannot write " + path + ": " + error);
        else
            std::printf("tour: %s\n", path.c_str());
        // The pixels are checked even when the file could not be written, and leave runs whatever
        // the outcome, so later steps still find the state restored.
        Check(step, probes, image, failures);
        if (step.leave) step.leave(*this);
    }
    for (const std::string& failure : failures) std::fprintf(stderr, "tour: FAILED %s\n", failure.c_str());
    // Counts failures, not failed steps: one step with a blank picture and two bad probes adds
    // three.
    return static_cast<int>(failures.size());
}

}  // namespace tour
