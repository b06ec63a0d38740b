/*
 * Checks layers from two sides: LayerMask as a set of bits, one per layer, and LayerNames as the
 * table between names and indices. Both take an index outside 0 to 31 without failing: masks leave
 * it out, and names give an empty string or ignore the change. An empty name marks an unnamed
 * layer, so looking it up gives -1.
 */
#include "core/layers.h"

#include <vector>

#include <gtest/gtest.h>

namespace he {
namespace {

// Bit n stands for layer n: {0, 5, 31} gives 0x1 + 0x20 + 0x80000000 = 0x80000021. Layer 32 has no
// bit, so excluding it leaves the mask full. Shifting a 32-bit value by 32 is undefined in C++, so
// an index must be checked before it is used as a shift.
TEST(Layers, MaskMembership) {
    struct Case {
        const char* what;
        LayerMask mask;
        uint32_t bits;
    };
    const std::vector<Case> cases = {
        {"empty", LayerMask{}, 0},
        {"all", LayerMask::all(), 0xFFFFFFFFu},
        {"all but 2", LayerMask::everything_but(2), 0xFFFFFFFBu},
        {"all but 31", LayerMask::everything_but(31), 0x7FFFFFFFu},
        {"all but out of range", LayerMask::everything_but(32), 0xFFFFFFFFu},
        {"of list", LayerMask::of({0, 5, 31}), 0x80000021u},
        {"of list skips bad indices", LayerMask::of({-1, 3, 32, 99}), 0x8u},
        {"of repeated", LayerMask::of({4, 4}), 0x10u},
        {"default ray mask", default_ray_mask(), 0xFFFFFFFBu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.mask.bits, c.bits);
        for (int layer = 0; layer < kLayerCount; ++layer) {
            EXPECT_EQ(c.mask.contains(layer), ((c.bits >> layer) & 1u) != 0) << "layer " << layer;
        }
        EXPECT_FALSE(c.mask.contains(-1));
        EXPECT_FALSE(c.mask.contains(32));
    }
    EXPECT_EQ(default_ray_mask(), LayerMask::everything_but(kIgnoreRaysLayer));
}

TEST(Layers, DefaultNames) {
    const LayerNames names;
    EXPECT_EQ(names.index_of("Default"), 0);
    EXPECT_EQ(names.index_of("IgnoreRays"), kIgnoreRaysLayer);
    EXPECT_EQ(names.index_of("UI"), 5);
    EXPECT_EQ(names.name(5), "UI");
    for (int i : {1, 3, 4, 6, 31}) EXPECT_EQ(names.name(i), "") << "layer " << i;
}

TEST(Layers, NamesThatNameNoLayerGiveMinusOne) {
    const LayerNames names;
    // The empty name must not find one of the unnamed layers.
    for (const char* name : {"", "Nothing", "ui", "Default ", "default"}) {
        EXPECT_EQ(names.index_of(name), -1) << "'" << name << "'";
    }
    EXPECT_EQ(names.name(-1), "");
    EXPECT_EQ(names.name(32), "");
}

TEST(Layers, RenamingLayers) {
    LayerNames names;
    names.set(8, "Enemy");
    EXPECT_EQ(names.index_of("Enemy"), 8);
    EXPECT_EQ(names.name(8), "Enemy");

    names.set(8, "Ghost");
    EXPECT_EQ(names.index_of("Enemy"), -1);
    EXPECT_EQ(names.index_of("Ghost"), 8);

    names.set(5, "");
    EXPECT_EQ(names.index_of("UI"), -1);

    // With the same name twice the lower layer wins.
    names.set(20, "Ghost");
    // Layers 8 and 20 hold "Ghost" already, so three layers now share the name and the lookup
    // gives the lowest index.
    names.set(3, "Ghost");
    EXPECT_EQ(names.index_of("Ghost"), 3);

    names.set(-1, "Bad");
    names.set(32, "Bad");
    EXPECT_EQ(names.index_of("Bad"), -1);
}

}  // namespace
}  // namespace he
