#pragma once

#include <string>

// The activity calls of the sound service and the store link: vibration and
// opening an address.
class VeltoAndroidInterface {
public:
    virtual ~VeltoAndroidInterface() = default;

    // The process-wide instance, made on first use.
    static VeltoAndroidInterface* SharedObject();

    void Vibrate();
    // True when the address was handed over to be opened.
    bool OpenUrl(const std::string& url);

    bool init() { return true; }
};
