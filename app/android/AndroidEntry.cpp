#include "app/android/AndroidEntry.h"

#include <memory>
#include <string>

#include "app/common/AppFactory.h"
#include "app/common/Host.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"

namespace android_entry {

namespace {

// The application's private folder, where the save file lives.
constexpr const char* kWritableDir = "/data/data/com.pelumora.velto/";
// Where the shell unpacks the packaged assets.
constexpr const char* kContentDir = "/data/data/com.pelumora.velto/assets/";

struct State {
    std::string contentDir = kContentDir;
    std::string writableDir = kWritableDir;
    std::unique_ptr<engine::ApplicationDelegate> app;
    std::unique_ptr<Host> host;
};

State& state() {
    static State s;
    return s;
}

engine::Point toDesign(float x, float y) { return engine::Director::shared().convertToGL(engine::Point(x, y)); }

}  // namespace

void SetFolders(const char* contentDir, const char* writableDir) {
    if (contentDir) state().contentDir = contentDir;
    if (writableDir) state().writableDir = writableDir;
}

void SurfaceCreated(int width, int height) {
    State& s = state();
    if (s.host) {
        // The system makes a surface again only with a new context: what the
        // old one held is gone.
        if (!s.host->restoreContext()) engine::log("android: the new GL context cannot be used");
        return;
    }
    HostOptions options;
    options.width = width;
    options.height = height;
    options.contentDir = s.contentDir;
    options.writableDir = s.writableDir;
    s.app = CreateApplication();
    s.host = std::make_unique<Host>(options, *s.app);
    std::string error;
    if (!s.host->start(error)) engine::log("android: %s", error.c_str());
}

void DrawFrame(double now) {
    if (state().host) state().host->frame(now);
}

void Pause() {
    if (state().host) state().host->enterBackground();
}

void Resume() {
    if (state().host) state().host->enterForeground();
}

void TouchBegan(float x, float y) { engine::Director::shared().queueTouchBegan(toDesign(x, y)); }
void TouchMoved(float x, float y) { engine::Director::shared().queueTouchMoved(toDesign(x, y)); }
void TouchEnded(float x, float y) { engine::Director::shared().queueTouchEnded(toDesign(x, y)); }
void TouchCancelled(float x, float y) { engine::Director::shared().queueTouchCancelled(toDesign(x, y)); }
void BackKey() { engine::Director::shared().queueBackKey(); }

bool IsLaunched() { return state().host != nullptr; }

void Shutdown() {
    State& s = state();
    s.host.reset();
    s.app.reset();
}

}  // namespace android_entry
