#pragma once

#include <string>

#include "engine/base/Ref.h"

// One queued achievement banner.
class VeltoNotificatorData : public engine::Ref {
public:
    // The picture name of a banner given none.
    static const char* const kNoImage;  // "NONE"

    // A null image becomes kNoImage; null texts become empty.
    VeltoNotificatorData(const char* title, const char* message, const char* image, int value, bool animated);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& image() const { return image_; }
    // Stored for the producer; the banner never reads it.
    int value() const { return value_; }
    bool animated() const { return animated_; }

private:
    std::string title_;
    std::string message_;
    std::string image_;
    int value_ = 0;
    bool animated_ = false;
};
