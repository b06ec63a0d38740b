/*
 * Checks the conversion between 8-bit and float colours in both directions. Going to float divides
 * by 255; coming back clamps to 0..1, scales by 255 and rounds to nearest, with exact halves going
 * to the even byte. The tests cover out-of-range and non-finite input, those halves, the round
 * trip of every byte value and equality across channels.
 */
#include "core/color.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace he {
namespace {

TEST(Color, ToColorFDividesEachChannelBy255) {
    EXPECT_EQ(to_colorf({0, 0, 0, 0}), (ColorF{0, 0, 0, 0}));
    EXPECT_EQ(to_colorf({255, 255, 255, 255}), (ColorF{1, 1, 1, 1}));
    const ColorF c = to_colorf({51, 102, 1, 128});
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(ColorF{}.a, 1.0f);
    EXPECT_EQ(Color8{}.a, 255);
}

TEST(Color, ToColor8ClampsAndRoundsToNearest) {
    struct Case {
        float in;
        uint8_t out;
    };
    // For example 0.25 x 255 = 63.75 gives 64, and 0.003 x 255 = 0.765 gives 1. Infinities clamp
    // to the ends, and NaN has to come out as 0.
    const std::vector<Case> cases = {
        {0.0f, 0},     {1.0f, 255},  {-0.5f, 0},      {1.5f, 255},
        {0.2f, 51},    {0.25f, 64},  {0.999f, 255},   {0.001f, 0},
        {0.003f, 1},   {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::infinity(), 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        const Color8 got = to_color8({c.in, c.in, c.in, c.in});
        EXPECT_EQ(got, (Color8{c.out, c.out, c.out, c.out})) << "in " << c.in << " got "
                                                             << int(got.r);
    }
    // Channels are converted independently.
    EXPECT_EQ(to_color8({1, 0, 0.2f, 0.5f}), (Color8{255, 0, 51, 128}));
}

// A channel value whose float product with 255 is exactly k + 0.5.
float value_scaling_to_half(int k) {
    const float target = static_cast<float>(k) + 0.5f;
    // The quotient may be a rounding error off, so the loop moves one representable float at a
    // time until the product hits the target exactly. NaN reports that 64 steps found none.
    float v = target / 255.0f;
    for (int step = 0; step < 64; ++step) {
        const float product = v * 255.0f;
        if (product == target) return v;
        v = std::nextafter(v, product < target ? 2.0f : -1.0f);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

TEST(Color, ExactHalvesRoundToEven) {
    for (int k : {0, 1, 2, 3, 25, 126, 127, 200, 253, 254}) {
        const float v = value_scaling_to_half(k);
        ASSERT_FALSE(std::isnan(v)) << "no float lands on " << k << ".5";
        // So 1.5 goes up to 2 while 2.5 goes down to 2; plain rounding up of halves would give 3
        // for the latter.
        const uint8_t even = static_cast<uint8_t>(k % 2 == 0 ? k : k + 1);
        EXPECT_EQ(to_color8({v, v, v, v}).r, even) << k << ".5";
    }
    EXPECT_EQ(to_color8({0.5f, 0, 0, 1}).r, 128);  // 127.5 exactly
}

TEST(Color, EveryByteSurvivesTheRoundTrip) {
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<uint8_t>(i);
        // Green runs backwards and alpha at half speed, so they differ from red for most bytes: 10
        // gives {10, 245, 10, 5}.
        const Color8 c{b, static_cast<uint8_t>(255 - i), b, static_cast<uint8_t>(i / 2)};
        EXPECT_EQ(to_color8(to_colorf(c)), c) << "byte " << i;
    }
}

TEST(Color, EqualityComparesEveryChannel) {
    EXPECT_EQ((Color8{1, 2, 3, 4}), (Color8{1, 2, 3, 4}));
    EXPECT_NE((Color8{1, 2, 3, 4}), (Color8{1, 2, 3, 5}));
    // An omitted alpha is 1, so the three-value form equals the spelled-out opaque colour.
    EXPECT_EQ((ColorF{0.1f, 0.2f, 0.3f}), (ColorF{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_NE((ColorF{0.1f, 0.2f, 0.3f}), (ColorF{0.1f, 0.2f, 0.3f, 0.5f}));
}

}  // namespace
}  // namespace he
