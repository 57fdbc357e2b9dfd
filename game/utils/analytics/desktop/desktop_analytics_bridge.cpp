#include "utils/analytics/desktop/desktop_analytics_bridge.h"

#include <cstdio>
#include <ctime>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "utils/pm_file_util.h"

// Turns each analytics call into a dictionary, stamps it with the time, serialises it to JSON and
// appends it as one line to a file. Both LogEvent forms and StartSession end in Append, which
// opens and closes the file for every line and falls back to the engine log when there is no
// folder.
const char* const DesktopAnalyticsBridge::kLogFileName = "analytics_events.jsonl";

namespace {

engine::RefPtr<engine::Dictionary> NewLine(const char* call) {
    // adopt takes over the reference that new created, so the dictionary is released with the
    // RefPtr.
    auto line = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    line->setObject(engine::String::create(call), "call");
    return line;
}

void Stamp(engine::Dictionary* line) {
    line->setObject(engine::Integer::create(static_cast<int>(std::time(nullptr))), "time");
}

}  // namespace

std::unique_ptr<AnalyticsBridge> MakePlatformAnalyticsBridge() {
    return std::make_unique<DesktopAnalyticsBridge>();
}

std::string DesktopAnalyticsBridge::LogFilePath() {
    const std::string folder = PMFileUtil::WriteablePath();
    // No separator is added, so the folder has to end in one. An empty folder gives an empty path
    // instead of a bare file name, which would land in the working directory.
    return folder.empty() ? std::string() : folder + kLogFileName;
}

void DesktopAnalyticsBridge::StartSession(const std::string& api_key) {
    engine::RefPtr<engine::Dictionary> line = NewLine("start_session");
    // The key itself stays out of the file; its length shows a build without one.
    line->setObject(engine::Integer::create(static_cast<int>(api_key.size())), "api_key_length");
    Stamp(line.get());
    Append(JsonParser::writeFromObject(line.get()));
}

void DesktopAnalyticsBridge::LogEvent(const std::string& name) {
    LogEvent(name, Parameters());
}

void DesktopAnalyticsBridge::LogEvent(const std::string& name, const Parameters& parameters) {
    engine::RefPtr<engine::Dictionary> line = NewLine("log_event");
    line->setObject(engine::String::create(name), "name");
    // An event without parameters gets no "parameters" entry at all, rather than an empty object.
    if (!parameters.empty()) {
        auto values = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
        for (const auto& [key, value] : parameters) values->setObject(engine::String::create(value), key);
        line->setObject(values.get(), "parameters");
    }
    Stamp(line.get());
    Append(JsonParser::writeFromObject(line.get()));
}

void DesktopAnalyticsBridge::Append(const std::string& line) {
    if (debug_log_) engine::log("analytics: %s", line.c_str());
    const std::string path = LogFilePath();
    if (path.empty()) {
        engine::log("analytics (no writable folder): %s", line.c_str());
        return;
    }
    // Append mode creates a missing file and keeps the lines of earlier runs. If opening fails,
    // the event is not retried.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        engine::log("analytics: cannot open %s", path.c_str());
        return;
    }
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    std::fclose(file);
}
