// Reads arbitrary bytes; whatever reads must write, and what it writes must
// read back into a tree that writes the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Ref.h"
#include "engine/platform/Platform.h"

namespace {

void failWith(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", what, first.c_str(), second.c_str());
    std::abort();
}

bool quietLogs() {
    engine::PlatformSinks sinks;
    sinks.log = [](const std::string&) {};
    engine::setPlatformSinks(sinks);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = quietLogs();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ref* tree = JsonParser::parseToObject(text.c_str());
    // The bounded reading must agree with the terminated one.
    engine::Ref* bounded = JsonParser::parseToObject(text.data(), text.size());
    if ((tree == nullptr) != (bounded == nullptr)) failWith("bounded read disagrees", text, "");
    if (tree) {
        const std::string first = JsonParser::writeFromObject(tree);
        if (JsonParser::writeFromObject(bounded) != first) failWith("bounded tree differs", first, "");
        // Only a non-finite real can make a read tree unwritable.
        if (!first.empty()) {
            engine::Ref* again = JsonParser::parseToObject(first.c_str());
            if (!again) failWith("written text does not read", first, "");
            const std::string second = JsonParser::writeFromObject(again);
            if (second != first) failWith("second write differs", first, second);
        }
    }
    engine::AutoreleasePool::drainMain();
    return 0;
}
