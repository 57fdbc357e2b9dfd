#pragma once

#include <string>

#include "utils/analytics/analytics_bridge.h"

// The desktop's analytics: every call becomes one JSON line appended to
// "analytics_events.jsonl" in the game's writable folder, e.g.
//   {"call":"log_event","name":"ep1_new_game","parameters":{"new":"1"},"time":1767225600}
// With the debug log on, each line also goes to the engine's log. Without a
// writable folder the lines only reach the log.
class DesktopAnalyticsBridge : public AnalyticsBridge {
public:
    static const char* const kLogFileName;  // "analytics_events.jsonl"

    void StartSession(const std::string& api_key) override;
    void SetDebugLogEnabled(bool enabled) override { debug_log_ = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;

    // The log file's path; empty without a writable folder.
    static std::string LogFilePath();

private:
    void Append(const std::string& line);

    bool debug_log_ = false;
};
