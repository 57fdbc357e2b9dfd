/*
 * Routes log lines, message boxes and fatal stops through one process-wide set of replaceable
 * functions. Each entry point calls whichever sink is installed at that moment, and
 * setPlatformSinks fills empty members before installing a set, so the calls need no null check.
 */
#include "engine/platform/Platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Values.h"

namespace engine {

namespace {

void defaultLog(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

void defaultMessageBox(const std::string& text, const std::string& title) {
    // Writes through defaultLog directly, so a replaced log sink does not receive message box
    // text.
    defaultLog("[message box] " + title + ": " + text);
}

void defaultFatal(const std::string& what) {
    std::fprintf(stderr, "fatal: %s\n", what.c_str());
    std::abort();
}

PlatformSinks& sinks() {
    // Built on first use, so logging already works while other files' static objects are being
    // constructed.
    static PlatformSinks s = defaultPlatformSinks();
    return s;
}

}  // namespace

PlatformSinks defaultPlatformSinks() { return PlatformSinks{defaultLog, defaultMessageBox, defaultFatal}; }

PlatformSinks setPlatformSinks(PlatformSinks next) {
    PlatformSinks previous = sinks();
    PlatformSinks defaults = defaultPlatformSinks();
    if (!next.log) next.log = defaults.log;
    if (!next.messageBox) next.messageBox = defaults.messageBox;
    if (!next.fatal) next.fatal = defaults.fatal;
    sinks() = std::move(next);
    return previous;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatStringV(fmt, args);
    va_end(args);
    sinks().log(line);
}

void messageBox(const std::string& text, const std::string& title) { sinks().messageBox(text, title); }

void fatal(const std::string& what) { sinks().fatal(what); }

}  // namespace engine
