/*
 * Turns the command line into a HostOptions, one argument at a time from left to right. Options
 * that take a value pull in the following argument, and numbers go through strict parsers that
 * refuse a partly valid text. The first bad option ends the parse with a message, leaving the
 * earlier ones already stored.
 */
#include "app/common/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond this a run's frame count no longer fits the frame counter.
constexpr double kMaxSeconds = 1e7;
constexpr int kMaxFrameSide = 8192;

// The whole text as a finite number; trailing junk ("5s") and nan or inf
// are refused.
bool ParseNumber(const std::string& text, double& out) {
    // errno is cleared because strtod sets it only on an error, and a stale ERANGE would refuse a
    // good number. `out` is written only on success.
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Digits only, so signs, spaces and a second "x" are refused. At most five of them keeps the value
// to 99999, which atoi can hold; the range check then cuts it to kMaxFrameSide.
bool ParseSide(const std::string& text, int& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) return false;
    out = std::atoi(text.c_str());
    return out > 0 && out <= kMaxFrameSide;
}

}  // namespace

const char* HostUsage() {
    return "options:\n"
           "  --content DIR         content folder (default: the build's demo content)\n"
           "  --writable DIR        folder for the save file (default: per-user data folder)\n"
           "  --size WxH            frame size in pixels (default 720x1280)\n"
           "  --headless            no window: render offscreen (also when no display is set)\n"
           "  --seconds S           headless: run S seconds of game time (default 3)\n"
           "  --screenshot T:PATH   write a PNG of the frame at T seconds (repeatable)\n";
}

bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves `i` on to the value, so the main loop does not read it again as an option. The
        // next argument is taken whatever it looks like, even with leading dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still returns false.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) return false;
            if (options.contentDir.empty()) {
                error = "--content needs a folder";
                return false;
            }
        } else if (arg == "--writable") {
            if (!value(options.writableDir)) return false;
            if (options.writableDir.empty()) {
                error = "--writable needs a folder";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            std::size_t x = v.find('x');
            int w = 0, h = 0;
            // "720x1280" splits at index 3 into "720" and "1280"; "x1280" fails on its empty first
            // side.
            if (x == std::string::npos || !ParseSide(v.substr(0, x), w) || !ParseSide(v.substr(x + 1), h)) {
                error = "bad --size " + v + " (want WxH, each side 1 to " + std::to_string(kMaxFrameSide) + ")";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!ParseNumber(v, s) || s <= 0 || s > kMaxSeconds) {
                error = "bad --seconds " + v + " (want a positive number of seconds, at most 1e7)";
                return false;
            }
            options.seconds = s;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            // The first colon splits, so the path may hold more: "2.5:out/a:b.png" is 2.5 s and
            // "out/a:b.png".
            std::size_t colon = v.find(':');
            double at = 0;
            if (colon == std::string::npos || colon + 1 >= v.size() || !ParseNumber(v.substr(0, colon), at) ||
                at < 0) {
                error = "bad --screenshot " + v + " (want T:PATH, T seconds from the start)";
                return false;
            }
            options.screenshots.push_back({at, v.substr(colon + 1)});
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
