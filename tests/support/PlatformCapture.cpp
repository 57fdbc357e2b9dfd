/*
 * Swaps the engine's platform sinks for lambdas that append to this object's vectors, and puts the
 * previous sinks back on destruction. Nested captures must end in reverse order of creation, or a
 * sink could be left pointing at a destroyed object.
 */
#include "support/PlatformCapture.h"

namespace testing_support {

PlatformCapture::PlatformCapture() {
    engine::PlatformSinks sinks;
    // The lambdas keep a raw this, so the object must stay at one address while installed.
    sinks.log = [this](const std::string& line) { logs_.push_back(line); };
    sinks.messageBox = [this](const std::string& text, const std::string& title) {
        boxes_.push_back(Box{text, title});
    };
    sinks.fatal = [this](const std::string& what) { fatals_.push_back(what); };
    previous_ = engine::setPlatformSinks(std::move(sinks));
}

PlatformCapture::~PlatformCapture() { engine::setPlatformSinks(previous_); }

bool PlatformCapture::logged(const std::string& fragment) const {
    for (const auto& l : logs_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<std::string> PlatformCapture::assertTexts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes_)
        if (b.title == "Assert error") out.push_back(b.text);
    return out;
}

void PlatformCapture::clear() {
    logs_.clear();
    boxes_.clear();
    fatals_.clear();
}

}  // namespace testing_support
