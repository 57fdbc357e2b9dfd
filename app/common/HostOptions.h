#pragma once

#include <string>
#include <vector>

// Command-line options shared by the hosts.
struct HostOptions {
    std::string contentDir;   // packaged assets
    std::string writableDir;  // the save file's folder
    int width = 720;          // frame size in pixels
    int height = 1280;
    double seconds = 3;       // headless: how long to run
    struct Shot {
        double at;
        std::string path;
    };
    std::vector<Shot> screenshots;  // pictures at chosen times
    bool headless = false;
    bool help = false;
};

// Fills in from argv; false with a message for an unknown or malformed
// option. Folders and screenshot paths are checked when the host starts.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* HostUsage();
