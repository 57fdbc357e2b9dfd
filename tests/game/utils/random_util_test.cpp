/*
 * Checks RandomUtil by replacing its 32-bit source with a scripted one, so that the derived floats
 * and ints can be compared with known numbers. A test calls Feed before it draws; the closure
 * installed there reads the fixture's values_ and next_, so TearDown puts nullptr back before the
 * fixture dies. The last test draws from the system source and can therefore check only ranges and
 * spread.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "utils/random_util.h"

namespace {

// Feeds RandomUtil a fixed sequence, repeating its last value.
class RandomUtilTest : public ::testing::Test {
protected:
    void TearDown() override { RandomUtil::SetSourceForTesting(nullptr); }

    void Feed(std::vector<uint32_t> values) {
        values_ = std::move(values);
        next_ = 0;
        RandomUtil::SetSourceForTesting([this] {
            uint32_t v = values_[next_ < values_.size() ? next_ : values_.size() - 1];
            ++next_;
            return v;
        });
    }

    std::vector<uint32_t> values_;
    std::size_t next_ = 0;
};

}  // namespace

TEST_F(RandomUtilTest, RandomComesFromTheReplacedSource) {
    Feed({5, 0xFFFFFFFFu, 0});
    EXPECT_EQ(RandomUtil::Random(), 5u);
    EXPECT_EQ(RandomUtil::Random(), 0xFFFFFFFFu);
    EXPECT_EQ(RandomUtil::Random(), 0u);
}

TEST_F(RandomUtilTest, ZeroToOneNeverReachesOne) {
    struct Case {
        uint32_t raw;
        float expected;
    };
    // The results match raw / 2^32: 0x40000000 is 2^30, giving 0.25. Powers of two have exact
    // floats, so EXPECT_EQ needs no tolerance.
    const Case cases[] = {{0, 0.0f}, {0x80000000u, 0.5f}, {0x40000000u, 0.25f}};
    for (const Case& c : cases) {
        Feed({c.raw});
        EXPECT_EQ(RandomUtil::Random_0_1(), c.expected) << c.raw;
    }
    // A float has 24 significant bits, so 0xFFFFFFFF converted directly rounds up to 2^32 and the
    // quotient would be 1.0.
    Feed({0xFFFFFFFFu});
    EXPECT_LT(RandomUtil::Random_0_1(), 1.0f);
}

TEST_F(RandomUtilTest, ScaledZeroToOneIsAlwaysAValidIndex) {
    Feed({0xFFFFFFFFu});
    // 16777215 is 2^24 - 1; up to there each int has an exact float, so n itself is not rounded
    // before the product.
    for (int n : {1, 2, 3, 5, 10, 27, 640, 1000, 16777215}) {
        int index = static_cast<int>(n * RandomUtil::Random_0_1());
        EXPECT_LT(index, n) << n;
        EXPECT_GE(index, 0) << n;
    }
}

TEST_F(RandomUtilTest, ZeroToMaxIsTheValueModuloMaxPlusOne) {
    struct Case {
        uint32_t raw;
        int max;
        int expected;
    };
    const Case cases[] = {
        {7, 0, 0},  {0xFFFFFFFFu, 0, 0}, {7, 3, 3},
        {8, 3, 0},  {10, 9, 0},          {0xFFFFFFFFu, INT_MAX, INT_MAX},  // m + 1 = 2^31 does not overflow
        {7, -1, 0}, {7, -2, 0},          {7, INT_MIN, 0},  // negative m: 0, no division by zero
    };
    for (const Case& c : cases) {
        Feed({c.raw});
        EXPECT_EQ(RandomUtil::Random_0_Max(c.max), c.expected) << c.raw << " % " << c.max;
    }
}

TEST_F(RandomUtilTest, SystemSourceVariesAndStaysInRange) {
    RandomUtil::SetSourceForTesting(nullptr);
    std::set<uint32_t> seen;
    // More than one buffered block.
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtil::Random());
    // Nine repeats among the 200 draws still pass.
    EXPECT_GT(seen.size(), 190u);
    for (int i = 0; i < 1000; ++i) {
        float r = RandomUtil::Random_0_1();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        int m = RandomUtil::Random_0_Max(6);
        ASSERT_GE(m, 0);
        ASSERT_LE(m, 6);
    }
}
