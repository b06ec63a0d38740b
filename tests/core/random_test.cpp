#include "core/random.h"

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace he {
namespace {

// A mixed run of every kind of draw, so any change of mapping shows.
std::vector<double> draw_run(Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.range(0, 6));
        out.push_back(r.range(-2.5f, 7.0f));
        out.push_back(r.value());
        out.push_back(r.range(INT_MIN, INT_MAX));
    }
    return out;
}

TEST(Random, ASeedReplaysTheSameRun) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(draw_run(a), draw_run(b));

    const std::vector<double> first = draw_run(a);
    a.seed(1234);
    b.seed(1234);
    EXPECT_EQ(draw_run(a), draw_run(b));
    Random c(1234);
    draw_run(c);
    EXPECT_EQ(draw_run(c), first);

    Random other(1235);
    EXPECT_NE(draw_run(other), draw_run(a));
}

TEST(Random, RunsArePinnedAcrossMachines) {
    // The engine's words are fixed by the C++ standard and the mapping is ours,
    // so these exact numbers must come out everywhere; a change here breaks replays.
    Random r(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
    r.seed(42);
    EXPECT_FLOAT_EQ(r.value(), 0.37454012f);
}

TEST(Random, TheEngineIsTheStandardMersenneTwister) {
    // The widest range hands out the engine's words one to one (the single word
    // 2^32 - 1 is drawn again), so they can be held against the standard
    // library's, past the state's regeneration at every 624th word.
    for (uint32_t seed : {0u, 42u, 5489u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        Random ours(seed);
        std::mt19937 theirs(seed);
        for (int i = 0; i < 2000; ++i) {
            uint32_t word = theirs();
            if (word == 0xffffffffu) word = theirs();
            ASSERT_EQ(static_cast<int64_t>(ours.range(INT_MIN, INT_MAX)) - INT_MIN, word) << "word " << i;
        }
    }
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{0, 6}, Case{-3, 2}, Case{10, 11}, Case{-7, -4}}) {
        Random r(99);
        std::vector<int> seen(static_cast<size_t>(c.hi - c.lo), 0);
        for (int i = 0; i < 5000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++seen[static_cast<size_t>(v - c.lo)];
        }
        for (size_t k = 0; k < seen.size(); ++k) {
            EXPECT_GT(seen[k], 0) << "range " << c.lo << ".." << c.hi << " never gave "
                                  << c.lo + static_cast<int>(k);
        }
    }
}

TEST(Random, EmptyIntegerRangeGivesLo) {
    Random r(5);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, WideIntegerRangesStayInBoundsAndUnbiased) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    // A span of 3 * 2^30 leaves 2^30 words over; folding them in by plain modulo
    // would give the lowest third half of all draws instead of a third.
    const int hi = 1 << 30;
    const int third = INT_MIN + (1 << 30);
    int low = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const int v = r.range(INT_MIN, hi);
        ASSERT_LT(v, hi);
        if (v < third) ++low;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    struct Case {
        float lo, hi;
    };
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{-5, 5}, Case{3, 2}, Case{1, 1},
                         Case{-std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::max()}}) {
        Random r(11);
        const float low = std::min(c.lo, c.hi), high = std::max(c.lo, c.hi);
        float seen_min = high, seen_max = low;
        for (int i = 0; i < 5000; ++i) {
            const float v = r.range(c.lo, c.hi);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            seen_min = std::min(seen_min, v);
            seen_max = std::max(seen_max, v);
        }
        // The draws spread over the whole range, not one corner of it.
        const double width = static_cast<double>(high) - low;
        EXPECT_LE(seen_min - static_cast<double>(low), 0.01 * width);
        EXPECT_LE(static_cast<double>(high) - seen_max, 0.01 * width);
    }
    Random r(12);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace he
