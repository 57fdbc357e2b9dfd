#include "app/common/Host.h"

#include <sys/stat.h>

#include <cerrno>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace {

bool MakeFolders(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        if ((path[i] == '/' || i + 1 == path.size()) && partial.size() > 1) {
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

}  // namespace

std::string DefaultContentDir() {
#ifdef VELTO_DEFAULT_CONTENT_DIR
    return VELTO_DEFAULT_CONTENT_DIR;
#else
    return "content";
#endif
}

Host::Host(const HostOptions& options, engine::ApplicationDelegate& app) : options_(options), app_(app) {}

Host::~Host() {
    engine::Director::shared().setRenderer(nullptr);
    engine::Director::shared().reset();
    // Before the window's SDL_Quit, so the mixer closes first.
    engine::setSharedAudioBackend(nullptr);
}

bool Host::start(std::string& error) {
    auto& files = engine::FileUtils::shared();
    std::string content = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
    files.setSearchPaths({content});
    std::string writable =
        options_.writableDir.empty() ? engine::FileUtils::defaultDesktopWritablePath("velto") : options_.writableDir;
    if (!MakeFolders(writable)) {
        error = "cannot create the writable folder " + writable;
        return false;
    }
    files.setWritablePath(writable);
    engine::log("host: content %s, writable %s, frame %dx%d", content.c_str(), files.writablePath().c_str(),
                options_.width, options_.height);

    if (!renderer_.init()) {
        error = "the renderer could not start";
        return false;
    }
    auto& director = engine::Director::shared();
    director.setFrameSize(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    director.setRenderer(&renderer_);
    if (!app_.applicationDidFinishLaunching()) {
        error = "the application did not launch";
        return false;
    }
    return true;
}

void Host::frame(double now) { engine::Director::shared().mainLoop(now); }

void Host::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    app_.applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}

bool Host::ended() const { return engine::Director::shared().isEnded(); }
