/*
 * Checks the option parser and the headless host from outside: which arguments are refused, and
 * what a run returns, prints and writes. The host tests share a fixture that makes a content
 * folder, hands out options that are valid as they stand and captures stderr around each run. A
 * frame observer lets a test step in while the host is running, to change the disk or to sample
 * memory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AppFactory.h"
#include "app/common/Host.h"
#include "app/common/HostOptions.h"
#include "app/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A window-filling picture, a colour layer and a label: every frame draws
// textured and untextured quads over the whole frame.
class PictureApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::shared();
        d.setDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 40, 60, 255)));
        // If the picture cannot be loaded, the scene still has its layer and label.
        if (Sprite* picture = Sprite::create("picture.png")) {
            picture->setAnchorPoint(Point(0, 0));
            // The fixture's picture is 90 by 160, so the factor is 720 / 90 = 8 and the height
            // becomes 1280, the whole design area.
            picture->setScale(720.0f / picture->getContentSize().width);
            scene->addChild(picture);
        }
        scene->addChild(LabelTTF::create("메모리", "Helvetica", 40));
        d.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The pointers lead into the strings themselves, so args has to outlive the result and must not be
// changed meanwhile. That is why it is taken by reference.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (std::string& a : args) out.push_back(a.data());
    return out;
}

// args is a copy, so the program name can go in front, where a parser of main's arguments expects
// it, without touching the caller's list.
bool parse(std::vector<std::string> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "velto");
    std::vector<char*> argv = argvOf(args);
    return ParseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Finds the line that starts with "VmRSS:", skips those six characters and reads the number:
// "VmRSS:   5120 kB" gives 5120. Where the file or the line is absent the result is -1.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image picture;
        picture.width = 90;
        picture.height = 160;
        // Every byte is 150, alpha included, so the picture is partly transparent.
        picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 150);
        ASSERT_TRUE(writePngFile(dir_ + "/picture.png", picture));
        mkdir((dir_ + "/shots").c_str(), 0700);
    }
    // The run is short by default, and a test changes only the option it is about.
    HostOptions options(double seconds = 0.1) const {
        HostOptions o;
        o.contentDir = dir_;
        o.writableDir = dir_ + "/data";
        o.seconds = seconds;
        o.headless = true;
        return o;
    }
    // The exit status and what went to stderr.
    int run(const HostOptions& o, std::string& stderrText, const HeadlessFrameObserver& observer = {}) {
        // Capturing has to end before the status is returned, or the next run would start a second
        // capture inside this one.
        testing::internal::CaptureStderr();
        int status = RunHeadless(o, observer);
        stderrText = testing::internal::GetCapturedStderr();
        return status;
    }

    // Declared before dir_, which is initialised from it; members are built in the order of their
    // declaration.
    testing_support::TempDir temp_{"host_test"};
    std::string dir_ = temp_.path();
};

}  // namespace

std::unique_ptr<ApplicationDelegate> CreateApplication() { return std::make_unique<PictureApp>(); }

TEST(HostOptionsTest, MalformedValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The values cover different ways to fail: zero and negative, not finite, beyond the range of
    // a double (1e400), finite but still refused (1e12), trailing characters, empty, and no value
    // at all.
    const std::vector<Case> cases = {
        {{"--seconds", "0"}, "bad --seconds 0"},
        {{"--seconds", "-2"}, "bad --seconds -2"},
        {{"--seconds", "nan"}, "bad --seconds nan"},
        {{"--seconds", "inf"}, "bad --seconds inf"},
        {{"--seconds", "1e400"}, "bad --seconds 1e400"},
        {{"--seconds", "5s"}, "bad --seconds 5s"},
        {{"--seconds", ""}, "bad --seconds "},
        {{"--seconds", "1e12"}, "bad --seconds 1e12"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--size", "720x"}, "bad --size 720x"},
        {{"--size", "720x1280junk"}, "bad --size 720x1280junk"},
        {{"--size", "-720x1280"}, "bad --size -720x1280"},
        {{"--screenshot", "later:shot.png"}, "bad --screenshot later:shot.png"},
        {{"--screenshot", "nan:shot.png"}, "bad --screenshot nan:shot.png"},
        {{"--screenshot", "1:"}, "bad --screenshot 1:"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--writable", ""}, "--writable needs a folder"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.message;
        // rfind from position 0 tests the beginning only, so the parser may add more after the
        // expected words.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
    HostOptions o;
    std::string error;
    // 2.5 and 0.5 have exact binary forms, so the comparisons below can ask for equality.
    ASSERT_TRUE(parse({"--seconds", "2.5", "--size", "360x640", "--screenshot", "0.5:a.png"}, o, error)) << error;
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].at, 0.5);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
}

TEST_F(HostTest, BadFoldersAndScreenshotPathsStopTheHostWithAMessage) {
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    std::ofstream(dir_ + "/plain_file") << "not a folder";
    // The link names itself, so resolving it fails for root as well, unlike a folder with its mode
    // bits taken away.
    std::filesystem::create_symlink("loop", dir_ + "/loop");
    // Root writes through the mode bits, so root's read-only folder is one
    // the kernel refuses to anybody.
    std::string readOnly = dir_ + "/read_only";
    mkdir(readOnly.c_str(), 0500);
    if (geteuid() == 0) readOnly = "/sys";

    struct Case {
        const char* name;
        std::function<void(HostOptions&)> change;
        std::string message;
    };
    // Each case spoils one option of a set that is otherwise in order, so the message can only
    // come from that one. The lambdas read dir_ and readOnly by reference and are called while
    // both still exist.
    const std::vector<Case> cases = {
        {"missing content", [&](HostOptions& o) { o.contentDir = dir_ + "/nowhere"; },
         "the content folder " + dir_ + "/nowhere cannot be found"},
        {"content is a file", [&](HostOptions& o) { o.contentDir = dir_ + "/plain_file"; },
         "the content folder " + dir_ + "/plain_file is not a folder"},
        {"unreadable content", [&](HostOptions& o) { o.contentDir = dir_ + "/loop"; },
         "the content folder " + dir_ + "/loop cannot be found: Too many levels of symbolic links"},
        {"writable is a file", [&](HostOptions& o) { o.writableDir = dir_ + "/plain_file"; },
         "the writable folder " + dir_ + "/plain_file is a file, not a folder"},
        {"writable is read-only", [&](HostOptions& o) { o.writableDir = readOnly; },
         "the writable folder " + readOnly + " cannot be written"},
        {"screenshot folder missing", [&](HostOptions& o) { o.screenshots.push_back({0, dir_ + "/none/a.png"}); },
         "the screenshot " + dir_ + "/none/a.png cannot be written: no folder " + dir_ + "/none"},
        {"screenshot is a folder", [&](HostOptions& o) { o.screenshots.push_back({0, dir_ + "/shots"}); },
         "the screenshot " + dir_ + "/shots cannot be written: it is a folder"},
    };
    for (const Case& c : cases) {
        HostOptions o = options();
        c.change(o);
        std::string err;
        EXPECT_EQ(run(o, err), 1) << c.name;
        // The message is looked for anywhere in the text, since other lines may go to stderr too.
        EXPECT_NE(err.find("headless: " + c.message), std::string::npos) << c.name << ", got: " << err;
    }

    // A screenshot whose folder goes during the run fails when it is due.
    HostOptions o = options(1);
    // Due halfway through a one-second run. The folder is there at the start and goes at frame 0,
    // so it is the write itself that fails and not the check beforehand.
    o.screenshots.push_back({0.5, dir_ + "/shots/late.png"});
    std::string err;
    int status = run(o, err, [&](long frame, double, Host&) {
        if (frame == 0) std::filesystem::remove_all(dir_ + "/shots");
    });
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("headless: the screenshot " + dir_ + "/shots/late.png cannot be written"), std::string::npos)
        << err;

    // And with everything in order the run succeeds and writes its picture.
    mkdir((dir_ + "/shots").c_str(), 0700);
    o = options(0.5);
    o.screenshots.push_back({0.25, dir_ + "/shots/ok.png"});
    EXPECT_EQ(run(o, err), 0) << err;
    Image shot;
    ASSERT_TRUE(loadPngFile(dir_ + "/shots/ok.png", shot));
    // No size was set for this run, so this also checks the one the host uses by itself.
    EXPECT_EQ(shot.width, 720);
    EXPECT_EQ(shot.height, 1280);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The question stands in
// an #if of its own because a compiler without __has_feature could not read it even behind a
// defined() test on the same line.
constexpr bool kResidentMemoryMeansSomething = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryMeansSomething = false;
#else
constexpr bool kResidentMemoryMeansSomething = true;
#endif
#else
constexpr bool kResidentMemoryMeansSomething = true;
#endif

TEST_F(HostTest, ALongHeadlessRunDoesNotGrow) {
    // AddressSanitizer holds freed memory back for reuse (its quarantine),
    // so there the resident size grows whatever the host does.
    if (!kResidentMemoryMeansSomething) GTEST_SKIP() << "resident memory is the sanitizer's here";
    // Twelve seconds of frames at the phone's size. A software driver that
    // is never told a frame is over queues each frame's work: well over a
    // hundred megabytes in this many frames.
    HostOptions o = options(12);
    o.width = 720;
    o.height = 1280;
    long early = -1, late = -1;
    std::string err;
    int status = run(o, err, [&](long frame, double, Host&) {
        // The first 60 frames are left out, so what is loaded or cached at the start does not
        // count as growth. late is overwritten each time and ends with the last frame's value.
        if (frame == 60) early = residentKilobytes();
        late = residentKilobytes();
    });
    ASSERT_EQ(status, 0) << err;
    // early is still -1 if the run never reached frame 60 or the size could not be read; the
    // comparison below would then mean nothing.
    ASSERT_GT(early, 0);
    // Both values are in kB, so the limit is 32 MB: room for the allocator's ups and downs, yet
    // well under what queued frames would take.
    EXPECT_LT(late - early, 32 * 1024) << "resident memory grew from " << early << " kB to " << late << " kB";
}
