/*
 * Checks how FileUtils finds and reads files through its search paths, reports a missing one and
 * completes the writable path. The tests work on one shared FileUtils, so the fixture points it at
 * a temporary directory and puts the earlier search paths back afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mkdir((dir_ + "/second").c_str(), 0700);
        std::ofstream(dir_ + "/second/a.txt") << "from second";
        // The length of 7 keeps the zero byte and the text behind it; from the literal alone the
        // string would end after "bin".
        std::ofstream(dir_ + "/b.txt") << std::string("bin\0ary", 7);
        saved_ = FileUtils::shared().searchPaths();
        // The first directory does not exist, so a lookup has to get past it to reach the others.
        FileUtils::shared().setSearchPaths({dir_ + "/missing", dir_ + "/second", dir_});
    }
    void TearDown() override {
        FileUtils::shared().setSearchPaths(saved_);
        FileUtils::shared().setPopupNotify(true);
    }
    testing_support::TempDir temp_{"file_utils_test"};
    // Built from temp_, so it must stay declared after it.
    std::string dir_ = temp_.path();
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(FileUtilsTest, FindsAssetsInSearchOrderAndReadsBytes) {
    auto& files = FileUtils::shared();
    EXPECT_EQ(files.fullPathForFilename("a.txt"), dir_ + "/second/a.txt");
    std::string data;
    ASSERT_TRUE(files.getFileData("b.txt", data));
    EXPECT_EQ(data, std::string("bin\0ary", 7));
    ASSERT_TRUE(files.getFileData(dir_ + "/second/a.txt", data));
    EXPECT_EQ(data, "from second");
}

TEST_F(FileUtilsTest, MissingFileShowsMessageBoxOnlyWhenSwitchedOn) {
    testing_support::PlatformCapture capture;
    auto& files = FileUtils::shared();
    // Not empty at first, so the check below shows that a failed read clears it.
    std::string data = "stale";
    EXPECT_FALSE(files.getFileData("nope.json", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(capture.boxes().size(), 1u);
    files.setPopupNotify(false);
    EXPECT_FALSE(files.getFileData("nope.json", data));
    EXPECT_EQ(capture.boxes().size(), 1u);
    EXPECT_TRUE(capture.logged("nope.json"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlash) {
    auto& files = FileUtils::shared();
    std::string saved = files.writablePath();
    files.setWritablePath("/tmp/x");
    EXPECT_EQ(files.writablePath(), "/tmp/x/");
    files.setWritablePath(saved);
}
