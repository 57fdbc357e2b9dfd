#pragma once

#include "engine/base/Ref.h"

// Device identifiers for the login record. Static operations only.
class UUIDUtil : public engine::Ref {
public:
    // The device identifier; this platform has none, so null.
    static const char* GetUUID();
    // A random 32-bit unsigned number followed by the letter "d" (the
    // format "%ud"), owned by an autoreleased text object.
    static const char* GetUUIDForAndroid();
    // Nothing to do on this platform.
    static void GetUUIDForIOS() {}
};
