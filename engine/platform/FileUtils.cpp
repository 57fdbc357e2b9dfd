/*
 * Resolves asset names against an ordered list of content folders, reads whole files into strings
 * and works out where saved data goes. getFileData finds its file through fullPathForFilename,
 * which probes candidates with isFileExist, so an empty name, a directory and a missing file all
 * come back as the same empty path. The folder list and the writable path live in one shared
 * object, and a relative name is found only once the folders have been set.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Platform.h"

namespace engine {

FileUtils& FileUtils::shared() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isFileExist(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        // An empty folder entry leaves the name relative to the working directory; "res" and
        // "res/" both turn "a.png" into "res/a.png".
        std::string path = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
        if (isFileExist(path)) return path;
    }
    return {};
}

bool FileUtils::getFileData(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) {
        if (popupNotify_) messageBox("Get data from file(" + name + ") failed!", "Notification");
        log("cannot read file %s", name.c_str());
        return false;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 at the end of the file and on an error alike, so the stream is asked which
    // it was, before fclose makes it unusable.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        out.clear();
        log("error reading file %s", path.c_str());
    }
    return ok;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    // An empty path stays empty, since adding the slash would turn it into the root folder.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::defaultDesktopWritablePath(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    return base + "/" + appName + "/";
}

}  // namespace engine
