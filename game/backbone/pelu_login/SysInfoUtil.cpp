/*
 * Asks uname() for the machine, system and release names and maps them to readable labels through
 * two small tables. The two Get functions fetch the names and hand them to the mapping functions,
 * which depend on their arguments alone. A name without a table entry passes through unchanged.
 */
#include "backbone/pelu_login/SysInfoUtil.h"

#include <sys/utsname.h>

#include "engine/base/Values.h"

namespace {

struct NamePair {
    const char* from;
    const char* to;
};

// Ids are compared whole, not by prefix: "iPad2,1" becomes "iPad 2G", while "iPad2,2" has no row
// and is returned as it is.
constexpr NamePair kHandsets[] = {
    {"i386", "simulator"},        {"iPod1,1", "iPod touch 1G"}, {"iPod2,1", "iPod touch 2G"},
    {"iPod3,1", "iPod touch 3G"}, {"iPod4,1", "iPod touch 4G"}, {"iPod5,1", "iPod touch 5G"},
    {"iPad1,1", "iPad 1G"},       {"iPad2,1", "iPad 2G"},       {"iPad3,1", "iPad 3G"},
    {"iPad4,1", "iPad 4G"},       {"iPhone1,1", "iPhone 1G"},   {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},  {"iPhone3,1", "iPhone 4G"},   {"iPhone4,1", "iPhone 4GS"},
    {"iPhone5,1", "iPhone 5G"},
};

constexpr NamePair kDarwinReleases[] = {{"10.0", "4.0"}, {"11.0.0", "5.0"}, {"13.0.0", "6.0"}};

// The system's names; empty texts when uname fails.
utsname systemNames() {
    utsname names{};
    if (uname(&names) != 0) names = utsname{};
    return names;
}

}  // namespace

std::string SysInfoUtil::DeviceNameForMachine(const std::string& machine) {
    for (const NamePair& handset : kHandsets)
        if (machine == handset.from) return handset.to;
    return machine;
}

std::string SysInfoUtil::OSNameFor(const std::string& system, const std::string& release) {
    if (system != "Darwin") return system + " " + release;
    // Starts as the raw release, so "11.0.0" gives "iOS 5.0" but an unlisted "12.0.0" gives "iOS
    // 12.0.0".
    std::string shown = release;
    for (const NamePair& pair : kDarwinReleases)
        if (release == pair.from) shown = pair.to;
    return "iOS " + shown;
}

const char* SysInfoUtil::GetDeviceName() {
    // The mapped name is a temporary; the text object keeps the returned pointer valid beyond this
    // call.
    return engine::String::create(DeviceNameForMachine(systemNames().machine))->getCString();
}

const char* SysInfoUtil::GetOSName() {
    utsname names = systemNames();
    return engine::String::create(OSNameFor(names.sysname, names.release))->getCString();
}
