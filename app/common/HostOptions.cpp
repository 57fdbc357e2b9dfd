#include "app/common/HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* HostUsage() {
    return "options:\n"
           "  --content DIR         content folder (default: the build's demo content)\n"
           "  --writable DIR        folder for the save file (default: per-user data folder)\n"
           "  --size WxH            frame size in pixels (default 720x1280)\n"
           "  --headless            no window: render offscreen (also when no display is set)\n"
           "  --seconds S           headless: run S seconds of game time (default 3)\n"
           "  --screenshot T:PATH   headless: write a PNG of the frame at T seconds (repeatable)\n";
}

bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) return false;
        } else if (arg == "--writable") {
            if (!value(options.writableDir)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
                error = "bad --size " + v;
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            options.seconds = std::atof(v.c_str());
            if (options.seconds <= 0) {
                error = "bad --seconds " + v;
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            std::size_t colon = v.find(':');
            if (colon == std::string::npos || colon + 1 >= v.size()) {
                error = "bad --screenshot " + v + " (want T:PATH)";
                return false;
            }
            options.screenshots.push_back({std::atof(v.substr(0, colon).c_str()), v.substr(colon + 1)});
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
