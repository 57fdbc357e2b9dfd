#pragma once

#include <string>
#include <vector>

namespace engine {

// Where packaged assets and the writable folder are. Hosts set the content
// folders and the writable folder; tests set their own.
class FileUtils {
public:
    static FileUtils& shared();

    // Content folders searched in order for a packaged asset.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& path);

    // The full path of an asset: an absolute name as it is, otherwise the
    // first content folder that holds it; empty when none does.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;

    // The whole file; false (and, when switched on, a message box) when it
    // cannot be read. A relative name is looked up in the content folders.
    bool getFileData(const std::string& name, std::string& out) const;

    // Whether a missing file shows a message box.
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

    // The folder the game writes its save file into, with a trailing "/".
    void setWritablePath(const std::string& path);
    const std::string& writablePath() const { return writablePath_; }
    // A per-user data folder for desktop hosts ($XDG_DATA_HOME or
    // ~/.local/share, then the application's name).
    static std::string defaultDesktopWritablePath(const std::string& appName);

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
};

}  // namespace engine
