#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's debug log, message box and fatal stop. Hosts and tests swap
// the sinks: the default log writes to stderr, the default message box logs
// its text, and a fatal check aborts.
struct PlatformSinks {
    std::function<void(const std::string& line)> log;
    std::function<void(const std::string& text, const std::string& title)> messageBox;
    std::function<void(const std::string& what)> fatal;
};

// Replaces the sinks; an empty member keeps the default. Returns the
// previous set.
PlatformSinks setPlatformSinks(PlatformSinks sinks);
PlatformSinks defaultPlatformSinks();

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void messageBox(const std::string& text, const std::string& title);
// Reports the failed check and stops the process (unless a test sink
// returns, in which case the caller goes on).
void fatal(const std::string& what);

}  // namespace engine

// A check that stops the process when it fails.
#define ENGINE_FATAL_CHECK(cond)                                                                  \
    do {                                                                                          \
        if (!(cond)) ::engine::fatal(std::string(#cond) + " at " + __FILE__ + ":" + std::to_string(__LINE__)); \
    } while (0)
