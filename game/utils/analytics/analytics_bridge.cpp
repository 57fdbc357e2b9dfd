/*
 * Keeps one analytics backend for the process and turns engine dictionaries into the text pairs it
 * accepts. The backend is made on first use unless one was installed before, and
 * LogEventWithDictionary converts its parameters and passes them to whichever backend is then in
 * use.
 */
#include "utils/analytics/analytics_bridge.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"

#ifndef VELTO_ANALYTICS_API_KEY
#error "VELTO_ANALYTICS_API_KEY is set by the build"
#endif

namespace {

// A function-local static is built on first call, so the slot is usable even from another file's
// static initialisation.
std::unique_ptr<AnalyticsBridge>& Installed() {
    static std::unique_ptr<AnalyticsBridge> bridge;
    return bridge;
}

// At 6 digits 0.1 already reads back and stays "0.1"; 1234567 becomes "1.23457e+06" at 6, fails
// the comparison and is kept as "1234567" at 7. Seventeen digits are enough for a double.
std::string RealText(double value) {
    // The shortest of the usual precisions that reads back exactly.
    char text[40];
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace

AnalyticsBridge& AnalyticsBridge::Current() {
    std::unique_ptr<AnalyticsBridge>& bridge = Installed();
    if (!bridge) bridge = MakePlatformAnalyticsBridge();
    return *bridge;
}

// The result is null if no bridge was made or installed before. References from Current() refer to
// the replaced bridge and last only while the returned pointer is kept.
std::unique_ptr<AnalyticsBridge> AnalyticsBridge::Install(std::unique_ptr<AnalyticsBridge> bridge) {
    std::unique_ptr<AnalyticsBridge> previous = std::move(Installed());
    Installed() = bridge ? std::move(bridge) : MakePlatformAnalyticsBridge();
    return previous;
}

const char* AnalyticsBridge::ApiKey() {
    return VELTO_ANALYTICS_API_KEY;
}

AnalyticsBridge::Parameters AnalyticsBridge::ParametersFromDictionary(const engine::Dictionary* parameters) {
    Parameters texts;
    if (!parameters) return texts;
    parameters->forEachConst([&](const std::string& name, engine::Ref* value) {
        if (const auto* text = engine::as<engine::String>(value)) {
            texts.emplace_back(name, text->str());
        } else if (const auto* integer = engine::as<engine::Integer>(value)) {
            texts.emplace_back(name, std::to_string(integer->getValue()));
        } else if (const auto* real = engine::as<engine::Double>(value)) {
            texts.emplace_back(name, RealText(real->getValue()));
        } else {
            engine::log("analytics: parameter \"%s\" is not a text or a number; left out", name.c_str());
        }
    });
    return texts;
}

void AnalyticsBridge::LogEventWithDictionary(const std::string& name, const engine::Dictionary* parameters) {
    Current().LogEvent(name, ParametersFromDictionary(parameters));
}
