/*
 * Brings an application up on a GL context that is already current, then passes frames and pause
 * steps on to it. start() checks the folders first, creating the writable one if needed, then sets
 * the file paths, the renderer and the director's frame, and launches the application last because
 * the launch relies on them. After that frame() drives the shared director, which keeps a plain
 * pointer to this object's renderer until the destructor takes it back. A failed check returns
 * false with a message that names the path.
 */
#include "app/common/Host.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace {

// Works one level at a time, since mkdir makes only the last part of a path: for "/a/b" the bare
// "/" is skipped, then "/a/" and "/a/b" are made. EEXIST passes even when a plain file holds the
// name, so the caller has to look at the result again.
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

std::string Reason() { return std::strerror(errno); }

bool CheckContentDir(const std::string& dir, std::string& error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        error = "the content folder " + dir + " cannot be found: " + Reason();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "the content folder " + dir + " is not a folder";
        return false;
    }
    // stat succeeds on a folder without read permission, so only opening it shows that it can be
    // listed.
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        error = "the content folder " + dir + " cannot be read: " + Reason();
        return false;
    }
    ::closedir(d);
    return true;
}

// Writes and removes a file: the mode bits alone do not tell (root ignores
// them, a read-only mount overrides them).
bool CanWriteIn(const std::string& dir) {
    std::string probe = dir + (dir.back() == '/' ? "" : "/") + ".write_probe_XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, zero-ended buffer.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(name.data());
    return true;
}

bool CheckWritableDir(const std::string& dir, std::string& error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        error = "the writable folder " + dir + " is a file, not a folder";
        return false;
    }
    if (!MakeFolders(dir)) {
        error = "cannot create the writable folder " + dir + ": " + Reason();
        return false;
    }
    // MakeFolders accepts a name that already exists, so this second look proves that it is a
    // folder.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the writable folder " + dir + " is not a folder";
        return false;
    }
    if (!CanWriteIn(dir)) {
        error = "the writable folder " + dir + " cannot be written: " + Reason();
        return false;
    }
    return true;
}

// A run that would fail only at its screenshot fails before it starts.
bool CheckScreenshotTarget(const std::string& path, std::string& error) {
    std::size_t slash = path.rfind('/');
    // "shot.png" gives ".", "/shot.png" gives "/" and "out/shot.png" gives "out". Unlike the
    // writable folder, this one is not created.
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the screenshot " + path + " cannot be written: no folder " + dir;
        return false;
    }
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = "the screenshot " + path + " cannot be written: it is a folder";
        return false;
    }
    if (!CanWriteIn(dir)) {
        error = "the screenshot " + path + " cannot be written: " + Reason();
        return false;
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

// The options are copied but the application is held by reference, so the caller must destroy the
// host before the application.
Host::Host(const HostOptions& options, engine::ApplicationDelegate& app) : options_(options), app_(app) {}

// Members are destroyed after this body, so the director lets go of renderer_ while it still
// exists.
Host::~Host() {
    engine::Director::shared().setRenderer(nullptr);
    engine::Director::shared().reset();
    // Before the window's SDL_Quit, so the mixer closes first.
    engine::setSharedAudioBackend(nullptr);
}

bool Host::start(std::string& error) {
    auto& files = engine::FileUtils::shared();
    std::string content = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
    if (!CheckContentDir(content, error)) return false;
    std::string writable =
        options_.writableDir.empty() ? engine::FileUtils::defaultDesktopWritablePath("velto") : options_.writableDir;
    if (!CheckWritableDir(writable, error)) return false;
    for (const HostOptions::Shot& shot : options_.screenshots)
        if (!CheckScreenshotTarget(shot.path, error)) return false;
    files.setSearchPaths({content});
    files.setWritablePath(writable);
    engine::log("host: content %s, writable %s, frame %dx%d", content.c_str(), files.writablePath().c_str(),
                options_.width, options_.height);

    if (!renderer_.init()) {
        error = "the renderer could not start";
        return false;
    }
    auto& director = engine::Director::shared();
    // Must come before the launch: the application may work out its design size from the frame.
    director.setFrameSize(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    director.setRenderer(&renderer_);
    if (!app_.applicationDidFinishLaunching()) {
        error = "the application did not launch";
        return false;
    }
    return true;
}

void Host::frame(double now) { engine::Director::shared().mainLoop(now); }

bool Host::restoreContext() { return engine::Director::shared().restoreGLContext(); }

void Host::enterBackground() {
    // One minimise can arrive as several window events; only the first reaches the application.
    if (inBackground_) return;
    inBackground_ = true;
    app_.applicationDidEnterBackground();
}

void Host::enterForeground() {
    // A resume with no pause before it, such as the one for a window first shown, stops here.
    if (!inBackground_) return;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}

bool Host::ended() const { return engine::Director::shared().isEnded(); }
