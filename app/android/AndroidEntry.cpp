#include "app/android/AndroidEntry.h"

#include <memory>
#include <string>

#include "app/common/AppFactory.h"
#include "app/common/Host.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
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

// Never destroyed: the shell never shuts the game down, so the process ends
// with it running, and tearing the host down at the exit would let go of
// services (the sound backend among them) that the exit destroyed before.
State& state() {
    static State* s = new State;
    return *s;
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
    // The phone's own sound backend is still to come: until then sounds are
    // recorded, not played, so the sound service has a backend to work on.
    if (!engine::sharedAudioBackend())
        engine::setSharedAudioBackend(std::make_unique<engine::RecordingAudioBackend>());
    s.app = CreateApplication();
    s.host = std::make_unique<Host>(options, *s.app);
    std::string error;
    if (!s.host->start(error)) {
        // Nothing runs: the frames and the pause and resume steps must not
        // reach an application that never launched (a pause would save its
        // game). The next surface tries again.
        engine::log("android: %s", error.c_str());
        s.host.reset();
        s.app.reset();
    }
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
