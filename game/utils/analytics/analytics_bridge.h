#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Dictionary;
}

// The game's way to the analytics service: each platform has its own
// backend behind this interface (the phone's analytics library, a log file
// on the desktop). Event names and parameters are the system's own; every
// parameter value travels as text. Main thread only.
class AnalyticsBridge {
public:
    // Parameter names and their values as text, in the order given.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~AnalyticsBridge() = default;

    // A session of this run, with the analytics API key.
    virtual void StartSession(const std::string& api_key) = 0;
    // The analytics library's own debug logging.
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

    // The bridge in use: the platform's default until another is installed.
    static AnalyticsBridge& Current();
    // Installs bridge (null: back to a new default one) and hands back the
    // one it replaces.
    static std::unique_ptr<AnalyticsBridge> Install(std::unique_ptr<AnalyticsBridge> bridge);

    // The analytics API key of this build (20 upper-case letters and
    // digits).
    static const char* ApiKey();

    // A parameter dictionary in text form: integers in decimal, reals as
    // the shortest text that reads back the same, texts as they are; values
    // of other kinds are left out (logged). Null gives no parameters.
    static Parameters ParametersFromDictionary(const engine::Dictionary* parameters);
    // Current().LogEvent with ParametersFromDictionary.
    static void LogEventWithDictionary(const std::string& name, const engine::Dictionary* parameters);
};

// The platform's default bridge; defined by the platform's backend.
std::unique_ptr<AnalyticsBridge> MakePlatformAnalyticsBridge();
