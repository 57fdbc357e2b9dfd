/*
 * Checks how raw system names become the shown ones, and how UUIDUtil forms its Android id. The
 * mapping functions take the names as arguments, so handsets can be tested on another machine; the
 * getters without arguments are compared with what uname reports here.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

#include "backbone/pelu_login/SysInfoUtil.h"
#include "backbone/pelu_login/UUIDUtil.h"
#include "engine/base/Ref.h"
#include "utils/random_util.h"

TEST(SysInfoUtilTest, HandsetIdsBecomeModelNamesAndOthersStayAsTheyAre) {
    struct Case {
        const char* machine;
        const char* name;
    };
    // The last row holds names without a mapping, which come back unchanged, the empty one
    // included.
    const Case cases[] = {
        {"i386", "simulator"},       {"iPod1,1", "iPod touch 1G"}, {"iPod5,1", "iPod touch 5G"},
        {"iPad4,1", "iPad 4G"},      {"iPhone1,1", "iPhone 1G"},   {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"}, {"iPhone4,1", "iPhone 4GS"},  {"iPhone5,1", "iPhone 5G"},
        {"aarch64", "aarch64"},      {"iPhone6,1", "iPhone6,1"},   {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SysInfoUtil::DeviceNameForMachine(c.machine), c.name) << c.machine;
}

TEST(SysInfoUtilTest, DarwinIsShownAsIosWithItsMarketingRelease) {
    EXPECT_EQ(SysInfoUtil::OSNameFor("Darwin", "10.0"), "iOS 4.0");
    EXPECT_EQ(SysInfoUtil::OSNameFor("Darwin", "11.0.0"), "iOS 5.0");
    EXPECT_EQ(SysInfoUtil::OSNameFor("Darwin", "13.0.0"), "iOS 6.0");
    // 12.1.0 has no mapped release, so it is shown as it is after the iOS name.
    EXPECT_EQ(SysInfoUtil::OSNameFor("Darwin", "12.1.0"), "iOS 12.1.0");
    EXPECT_EQ(SysInfoUtil::OSNameFor("Linux", "3.4.0-perf"), "Linux 3.4.0-perf");
}

TEST(SysInfoUtilTest, AnswersComeFromThisSystem) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_STREQ(SysInfoUtil::GetDeviceName(), SysInfoUtil::DeviceNameForMachine(names.machine).c_str());
    EXPECT_EQ(std::string(SysInfoUtil::GetOSName()), std::string(names.sysname) + " " + names.release);
    engine::AutoreleasePool::drainMain();
}

TEST(UUIDUtilTest, NoDeviceIdAndAndroidIdIsTheNumberWithALetterD) {
    EXPECT_EQ(UUIDUtil::GetUUID(), nullptr);
    // The largest 32-bit unsigned value would print as -1 if it were handled as signed.
    RandomUtil::SetSourceForTesting([] { return 4294967295u; });
    EXPECT_STREQ(UUIDUtil::GetUUIDForAndroid(), "4294967295d");
    // Takes the fixed source out again, so later tests do not draw the same number.
    RandomUtil::SetSourceForTesting({});
    engine::AutoreleasePool::drainMain();
}
