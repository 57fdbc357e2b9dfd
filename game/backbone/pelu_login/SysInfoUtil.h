#pragma once

#include <string>

// Device facts for the login record, from uname. The answers are owned by
// autoreleased text objects, valid until the end of the current frame.
class SysInfoUtil {
public:
    // The machine id, or the model name when it is a known handset id.
    static const char* GetDeviceName();
    // The system name and release joined by one blank ("iOS" and its
    // marketing release on Darwin).
    static const char* GetOSName();

    // The two mappings, for a given machine id and system.
    static std::string DeviceNameForMachine(const std::string& machine);
    static std::string OSNameFor(const std::string& system, const std::string& release);
};
