/*
 * Writes save text to disk by two routes, in place through a stdio stream or by way of a temporary
 * file on a raw descriptor. Both turn a failed step into a log entry and a false result instead of
 * throwing. In the atomic route the order of steps carries the guarantee: data is synced and the
 * descriptor closed before the rename, and the folder is synced last.
 */
#include "utils/pm_file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace {

// It is appended to the full path, so both names share one folder; rename cannot move a file
// between file systems.
const char* const kTemporarySuffix = ".tmp";

void LogFailure(const char* step, const std::string& path, int error) {
    engine::log("save write failed: %s %s: %s", step, path.c_str(), std::strerror(error));
}

// write may take fewer bytes than asked. If it takes 6 of 10, the next pass offers the remaining 4
// from data + 6. Empty text makes no call and succeeds.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder flush that the file system does not support is no failure.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure("open folder", folder, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!ok) LogFailure("fsync folder", folder, errno);
    ::close(fd);
    return ok;
}

}  // namespace

std::string PMFileUtil::WriteablePath() {
    return engine::FileUtils::shared().writablePath();
}

bool PMFileUtil::WriteToPath(const char* path, const char* text) {
    if (!path || !text) return false;
    FILE* file = std::fopen(path, "wt");
    if (!file) {
        LogFailure("fopen", path, errno);
        return false;
    }
    bool ok = std::fputs(text, file) >= 0;
    if (!ok) LogFailure("fputs", path, errno);
    // fputs may have done no more than fill the stream's buffer, so a full disk can first show
    // here.
    if (ok && std::fflush(file) != 0) {
        LogFailure("fflush", path, errno);
        ok = false;
    }
    if (std::fclose(file) != 0 && ok) {
        LogFailure("fclose", path, errno);
        ok = false;
    }
    return ok;
}

bool PMFileUtil::WriteToPathAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("open", temporary, errno);
        return false;
    }
    const char* failed_step = nullptr;
    if (!WriteAll(fd, text))
        failed_step = "write";
    else if (::fsync(fd) != 0)
        failed_step = "fsync";
    // Read before close, which may overwrite errno.
    int error = failed_step ? errno : 0;
    if (::close(fd) != 0 && !failed_step) {
        failed_step = "close";
        error = errno;
    }
    if (!failed_step && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failed_step = "rename";
        error = errno;
    }
    if (failed_step) {
        LogFailure(failed_step, temporary, error);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(FolderOf(path));
}
