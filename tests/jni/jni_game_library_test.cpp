// The phone's native library (the entry points and the game in one shared
// library) loaded by the Java stand-in of the activity with
// System.loadLibrary on a real JVM, and driven from Java as the phone's
// shell drives it: the surface's start-up, frames, touches, the back key,
// pause and resume, all on the stand-in view's GL thread, drawing into an
// offscreen GL context. The tests see the game as the activity and its user
// do: through the calls the game makes on the activity, the pixels it draws
// and the files it writes.
//
// A process holds one VM and one game: ctest runs each test in a process
// of its own.
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <rapidjson/document.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/egl/HeadlessGLContext.h"
#include "support/TempDir.h"
#include "test_vm.h"

namespace {

constexpr const char* kActivityClass = "com/pelumora/velto/VeltoActivity";
constexpr const char* kSurfaceClass = "com/pelumora/velto/HeadlessSurface";

// A phone's portrait screen, in view pixels; the game's design area is 640
// wide and as high as the screen's shape makes it.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kDesignWidth = 640;
constexpr float kScale = kWidth / kDesignWidth;
constexpr float kDesignHeight = kHeight / kScale;

constexpr int kFramesPerSecond = 60;
// The splash stays 1.5 s, then the game data loads and the title comes.
constexpr int kFramesToTitle = kFramesPerSecond * 5 / 2;
// Enough for a tap's scene change or popup to be on the screen.
constexpr int kSettleFrames = kFramesPerSecond / 2;
// How long the activity stays away between its pause and its resume.
constexpr double kSecondsAway = 90;

constexpr int kActionDown = 0;  // android.view.MotionEvent
constexpr int kActionUp = 1;
constexpr int kActionMove = 2;
constexpr int kKeycodeBack = 4;  // android.view.KeyEvent

struct DesignPoint {
    float x;
    float y;  // from the bottom, as the game places its nodes
};

// Inside the backgrounds' frames, clear of every button.
constexpr DesignPoint kBackgroundSpot = {60, kDesignHeight - 60};
constexpr DesignPoint kCentre = {kDesignWidth / 2, kDesignHeight / 2};
// The main menu's share button: the lower right of the grid under the
// episode button. The grid stands 0.4 of the half height below the centre
// and 0.43 of the half width right of it; its lower row is 1.1 button
// heights (90) further down, and the button hangs from its top edge.
constexpr DesignPoint kShareButton = {kDesignWidth / 2 * (1 + 0.43f),
                                      kDesignHeight / 2 * (1 - 0.4f) - 1.1f * 90 - 90 / 2};

const std::string kSaveFileName = "saved_user_data.json";

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

bool Near(const Rgb& a, const Rgb& b) {
    constexpr int kTolerance = 3;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ParseFile(const std::string& path, rapidjson::Document& document) {
    const std::string text = ReadFile(path);
    document.Parse(text.c_str(), text.size());
    return !text.empty() && !document.HasParseError();
}

// A picture's colour in the art manifest ("#rrggbb").
Rgb ArtColour(const char* picture) {
    rapidjson::Document manifest;
    if (!ParseFile(std::string(CONTENT_SOURCE_DIR) + "/art_manifest.json", manifest) ||
        !manifest.HasMember("images"))
        return {-1, -1, -1};
    for (const auto& image : manifest["images"].GetArray()) {
        if (image["name"].GetString() != std::string(picture)) continue;
        unsigned value = std::strtoul(image["color"].GetString() + 1, nullptr, 16);
        return {static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff),
                static_cast<int>(value & 0xff)};
    }
    return {-1, -1, -1};
}

std::string LocaleText(const char* key) {
    rapidjson::Document locale;
    if (!ParseFile(std::string(CONTENT_SOURCE_DIR) + "/messages_ko_kr.json", locale) ||
        !locale.HasMember(key))
        return "(no " + std::string(key) + ")";
    return locale[key].GetString();
}

// ---- The stand-in view's surface, made on its GL thread as the phone's
// system makes a GL view's.

std::unique_ptr<engine::HeadlessGLContext> g_surface;

jboolean JNICALL SurfaceCreate(JNIEnv*, jclass, jint width, jint height) {
    g_surface = std::make_unique<engine::HeadlessGLContext>();
    std::string error;
    if (g_surface->create(width, height, &error)) return JNI_TRUE;
    std::fprintf(stderr, "no GL surface: %s\n", error.c_str());
    g_surface.reset();
    return JNI_FALSE;
}

void JNICALL SurfaceDestroy(JNIEnv*, jclass) {
    g_surface.reset();
}

void JNICALL SurfaceFinishFrame(JNIEnv*, jclass) {
    if (g_surface) g_surface->finishFrame();
}

jbyteArray JNICALL SurfaceReadPixels(JNIEnv* env, jclass) {
    if (!g_surface) return nullptr;
    const int width = g_surface->width(), height = g_surface->height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    jbyteArray pixels = env->NewByteArray(static_cast<jsize>(rgba.size()));
    if (pixels)
        env->SetByteArrayRegion(pixels, 0, static_cast<jsize>(rgba.size()),
                                reinterpret_cast<const jbyte*>(rgba.data()));
    return pixels;
}

JavaVM* SharedVM() {
    static JavaVM* vm = jni_test::CreateVM(JNI_STAND_IN_CLASSES, GAME_LIBRARY_DIR);
    return vm;
}

bool g_game_started = false;

class GameLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_game_started) GTEST_SKIP() << "one game a process: run each test on its own (as ctest does)";
        g_game_started = true;
        ASSERT_NE(SharedVM(), nullptr) << "the JVM could not be created";
        env_ = jni_test::CurrentEnv(SharedVM());
        ASSERT_NE(env_, nullptr);
        ASSERT_FALSE(files_dir_.path().empty());
        files_ = files_dir_.path() + "/files";

        jclass surface = env_->FindClass(kSurfaceClass);
        ASSERT_NE(surface, nullptr) << jni_test::TakeException(env_);
        const JNINativeMethod natives[] = {
            {const_cast<char*>("nativeCreate"), const_cast<char*>("(II)Z"),
             reinterpret_cast<void*>(&SurfaceCreate)},
            {const_cast<char*>("nativeDestroy"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&SurfaceDestroy)},
            {const_cast<char*>("nativeFinishFrame"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&SurfaceFinishFrame)},
            {const_cast<char*>("nativeReadPixels"), const_cast<char*>("()[B"),
             reinterpret_cast<void*>(&SurfaceReadPixels)},
        };
        ASSERT_EQ(env_->RegisterNatives(surface, natives, sizeof(natives) / sizeof(natives[0])), JNI_OK);
        env_->DeleteLocalRef(surface);

        jclass activity_class = env_->FindClass(kActivityClass);
        ASSERT_NE(activity_class, nullptr) << jni_test::TakeException(env_);
        activity_class_ = static_cast<jclass>(env_->NewGlobalRef(activity_class));
        env_->DeleteLocalRef(activity_class);
        // The messenger is there: the share button goes on to send.
        SetStaticString("kakaoAnswer", "true");
        jni_test::TakeVmMessages();

        // Nothing in this process has the library yet: the activity loads it.
        ASSERT_EQ(dlopen(GAME_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr);
        jobject activity =
            env_->NewObject(activity_class_, env_->GetMethodID(activity_class_, "<init>", "()V"));
        ASSERT_NE(activity, nullptr) << jni_test::TakeException(env_);
        activity_ = env_->NewGlobalRef(activity);
        env_->DeleteLocalRef(activity);
        jstring content = env_->NewStringUTF(BUILD_CONTENT_DIR);
        jstring files = env_->NewStringUTF(files_.c_str());
        CallVoid(activity_, "onCreate", "(Ljava/lang/String;Ljava/lang/String;II)V", content, files, kWidth,
                 kHeight);
        env_->DeleteLocalRef(content);
        env_->DeleteLocalRef(files);
        ASSERT_FALSE(HasFailure());
        void* loaded = dlopen(GAME_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(loaded, nullptr) << "onCreate did not load the library";
        dlclose(loaded);

        jobject view = CallObject(activity_, "getView", "()Lcom/pelumora/velto/VeltoGLSurfaceView;");
        ASSERT_NE(view, nullptr);
        view_ = env_->NewGlobalRef(view);
        env_->DeleteLocalRef(view);
        // The surface comes with the first resume.
        CallVoid(activity_, "onResume", "()V");
        WaitIdle();
    }

    void TearDown() override {
        if (!env_) return;
        if (activity_) CallVoid(activity_, "onDestroy", "()V");
        const std::string messages = jni_test::TakeVmMessages();
        EXPECT_EQ(messages.find("WARNING in native method"), std::string::npos) << messages;
        for (jobject ref : {activity_, view_, static_cast<jobject>(activity_class_)})
            if (ref) env_->DeleteGlobalRef(ref);
    }

    // ---- Java calls; a Java exception fails the test.

    void CheckException(const char* method) {
        const std::string thrown = jni_test::TakeException(env_);
        if (!thrown.empty()) ADD_FAILURE() << method << " threw " << thrown;
    }

    jmethodID Method(jobject object, const char* name, const char* signature) {
        jclass cls = env_->GetObjectClass(object);
        jmethodID id = env_->GetMethodID(cls, name, signature);
        env_->DeleteLocalRef(cls);
        if (!id) CheckException(name);
        return id;
    }

    void CallVoid(jobject object, const char* name, const char* signature, ...) {
        jmethodID id = Method(object, name, signature);
        if (!id) return;
        va_list args;
        va_start(args, signature);
        env_->CallVoidMethodV(object, id, args);
        va_end(args);
        CheckException(name);
    }

    bool CallBoolean(jobject object, const char* name, const char* signature, ...) {
        jmethodID id = Method(object, name, signature);
        if (!id) return false;
        va_list args;
        va_start(args, signature);
        jboolean result = env_->CallBooleanMethodV(object, id, args);
        va_end(args);
        CheckException(name);
        return result == JNI_TRUE;
    }

    jobject CallObject(jobject object, const char* name, const char* signature) {
        jmethodID id = Method(object, name, signature);
        if (!id) return nullptr;
        jobject result = env_->CallObjectMethod(object, id);
        CheckException(name);
        return result;
    }

    void SetStaticString(const char* field, const char* value) {
        jfieldID id = env_->GetStaticFieldID(activity_class_, field, "Ljava/lang/String;");
        ASSERT_NE(id, nullptr);
        jstring text = env_->NewStringUTF(value);
        env_->SetStaticObjectField(activity_class_, id, text);
        env_->DeleteLocalRef(text);
    }

    // The calls the game made on the activity since the last look, one a
    // line.
    std::string TakeCalls() {
        jmethodID take = env_->GetStaticMethodID(activity_class_, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(activity_class_, take));
        CheckException("takeCalls");
        if (!text) return std::string();
        const char* chars = env_->GetStringUTFChars(text, nullptr);
        std::string calls = chars ? chars : "";
        if (chars) env_->ReleaseStringUTFChars(text, chars);
        env_->DeleteLocalRef(text);
        return calls;
    }

    // ---- What the system does to the activity and its view.

    void WaitIdle() { CallVoid(view_, "waitIdle", "()V"); }

    void Frames(int count) {
        CallVoid(view_, "requestFrames", "(I)V", count);
        WaitIdle();
    }

    // A finger down and up at a design point, given to the view in its own
    // pixels (from the top left); then the frames that show what it did.
    void Tap(const DesignPoint& at) {
        const float x = at.x * kScale;
        const float y = (kDesignHeight - at.y) * kScale;
        for (int action : {kActionDown, kActionMove, kActionUp})
            EXPECT_TRUE(CallBoolean(activity_, "onTouchEvent", "(IFF)Z", action, x, y));
        Frames(kSettleFrames);
    }

    void Back() {
        EXPECT_TRUE(CallBoolean(activity_, "onKeyDown", "(I)Z", kKeycodeBack))
            << "the view did not take the key";
        Frames(kSettleFrames);
    }

    // The view's last frame, RGBA bottom row first; empty without a surface.
    std::vector<std::uint8_t> Pixels() {
        auto pixels = static_cast<jbyteArray>(CallObject(view_, "readPixels", "()[B"));
        if (!pixels) return {};
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(env_->GetArrayLength(pixels)));
        env_->GetByteArrayRegion(pixels, 0, static_cast<jsize>(rgba.size()),
                                 reinterpret_cast<jbyte*>(rgba.data()));
        env_->DeleteLocalRef(pixels);
        return rgba;
    }

    Rgb ColourAt(const DesignPoint& at) {
        const std::vector<std::uint8_t> rgba = Pixels();
        const int x = static_cast<int>(at.x * kScale), y = static_cast<int>(at.y * kScale);
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        if (i + 3 >= rgba.size()) return {-1, -1, -1};
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static std::string ShareCalls() {
        return "canOpenKakaoLink\nsendUrlLink|.|" + LocaleText("share_desc") + "|" +
               LocaleText("share_title");
    }

    // From the splash to the main menu as a player goes: the title, a tap on
    // it, and the back key that ends the intro the main menu opens with.
    void ReachMainMenu() {
        Frames(kFramesToTitle);
        EXPECT_PRED2(Near, ColourAt(kBackgroundSpot), ArtColour("title_bg.png")) << "the title is not shown";

        Tap(kCentre);
        // The intro's letterbox bar lies over the top of the main menu.
        EXPECT_PRED2(Near, ColourAt(kBackgroundSpot), (Rgb{0, 0, 0})) << "the intro is not shown";

        // A tap would end the intro too, but it would not reach the share
        // button below it: only the back key leaves the tap below to it.
        Back();
        EXPECT_PRED2(Near, ColourAt(kBackgroundSpot), ArtColour("title_sub_bg.png"))
            << "the main menu is not shown";

        TakeCalls();
        Tap(kShareButton);
        ASSERT_EQ(TakeCalls(), ShareCalls()) << "the main menu's share button did not take the tap";
    }

    testing_support::TempDir files_dir_{"jni_game_library_test"};
    std::string files_;
    JNIEnv* env_ = nullptr;
    jclass activity_class_ = nullptr;
    jobject activity_ = nullptr;
    jobject view_ = nullptr;
};

TEST_F(GameLibraryTest, FramesAndTapsReachTheMainMenuAndTheBackKeyReachesTheGame) {
    ASSERT_NO_FATAL_FAILURE(ReachMainMenu());
    const Rgb menu = ColourAt(kBackgroundSpot);

    // The back key on the main menu asks whether to quit: the question dims
    // the menu and takes its taps.
    Back();
    EXPECT_LT(Brightness(ColourAt(kBackgroundSpot)), Brightness(menu)) << "no quit question";
    Tap(kShareButton);
    EXPECT_EQ(TakeCalls(), "");

    // The back key closes the question; the menu takes taps again.
    Back();
    EXPECT_PRED2(Near, ColourAt(kBackgroundSpot), menu);
    Tap(kShareButton);
    EXPECT_EQ(TakeCalls(), ShareCalls());
}

TEST_F(GameLibraryTest, PauseSavesTheGameAndResumeGoesOn) {
    ASSERT_NO_FATAL_FAILURE(ReachMainMenu());
    const std::string save = files_ + "/" + kSaveFileName;
    // The first data load wrote it; with it gone, only the pause can bring
    // it back.
    ASSERT_TRUE(std::filesystem::remove(save));
    Frames(kSettleFrames);
    ASSERT_FALSE(std::filesystem::exists(save));
    const std::vector<std::uint8_t> before = Pixels();

    CallVoid(activity_, "onPause", "()V");
    WaitIdle();
    rapidjson::Document saved;
    ASSERT_TRUE(ParseFile(save, saved)) << "the pause wrote no save file that parses";
    ASSERT_TRUE(saved.IsObject());
    EXPECT_TRUE(saved.HasMember("users")) << ReadFile(save);

    // Away, the view has no surface: time passes and nothing is drawn.
    CallVoid(view_, "passTime", "(D)V", kSecondsAway);
    Frames(kSettleFrames);
    EXPECT_TRUE(Pixels().empty());

    // Back with a new GL context: the game shows the same menu in it and
    // takes taps again.
    CallVoid(activity_, "onResume", "()V");
    Frames(kSettleFrames);
    EXPECT_TRUE(Pixels() == before) << "the menu looks different after the resume";
    Tap(kShareButton);
    EXPECT_EQ(TakeCalls(), ShareCalls());
}

}  // namespace
