#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"

namespace testing_support {

// Captures the engine's log lines, message boxes and fatal checks for the
// lifetime of the object; the previous sinks come back on destruction.
// A captured fatal check returns, so the code under test goes on.
class PlatformCapture {
public:
    struct Box {
        std::string text;
        std::string title;
    };

    PlatformCapture();
    ~PlatformCapture();
    PlatformCapture(const PlatformCapture&) = delete;
    PlatformCapture& operator=(const PlatformCapture&) = delete;

    const std::vector<std::string>& logs() const { return logs_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<std::string>& fatals() const { return fatals_; }
    bool logged(const std::string& fragment) const;
    // Message boxes titled "Assert error".
    std::vector<std::string> assertTexts() const;
    void clear();

private:
    engine::PlatformSinks previous_;
    std::vector<std::string> logs_;
    std::vector<Box> boxes_;
    std::vector<std::string> fatals_;
};

}  // namespace testing_support
