#pragma once

#include <memory>
#include <string>
#include <vector>

#include "utils/analytics/analytics_bridge.h"

namespace testing_support {

// An analytics bridge that keeps every call; the calls outlive the bridge
// (the installed bridge is owned by the game).
class RecordingAnalyticsBridge : public AnalyticsBridge {
public:
    struct Call {
        std::string kind;  // "start_session", "debug_log", "log_event"
        std::string name;  // the event, or the API key of a session
        Parameters parameters;
    };
    using Calls = std::vector<Call>;

    explicit RecordingAnalyticsBridge(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}

    void StartSession(const std::string& api_key) override {
        calls_->push_back({"start_session", api_key, {}});
    }
    void SetDebugLogEnabled(bool enabled) override {
        calls_->push_back({"debug_log", enabled ? "on" : "off", {}});
    }
    void LogEvent(const std::string& name) override { calls_->push_back({"log_event", name, {}}); }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        calls_->push_back({"log_event", name, parameters});
    }

private:
    std::shared_ptr<Calls> calls_;
};

}  // namespace testing_support
