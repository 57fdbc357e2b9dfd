// The game on the desktop: a window when a display is available, otherwise
// (or with --headless) offscreen with screenshots.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/HostOptions.h"
#include "app/desktop/DesktopHost.h"
#include "app/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostUsage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", HostUsage());
        return 0;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool haveDisplay = (display && *display) || (wayland && *wayland);
    if (!options.headless && !haveDisplay) std::fprintf(stderr, "no display: running headless\n");
    if (options.headless || !haveDisplay) return RunHeadless(options);
    return RunDesktop(options);
}
