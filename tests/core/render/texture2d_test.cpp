/*
 * Checks Texture2D as a picture kept in memory with a chain of smaller levels. Writing pixels
 * changes level 0 only; apply() then marks the picture for upload, raises its version and, when
 * asked, rebuilds the lower levels by averaging. The dirty mark stays until clear_dirty() or
 * destroy().
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/render/texture2d.h"

namespace he {
namespace {

// Red holds the column and green the row, so swapped or shifted pixels show up. Sides must stay at
// 26 or less, as 26 * 10 no longer fits a byte.
std::vector<Color8> ramp(int w, int h) {
    std::vector<Color8> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(Color8{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), static_cast<uint8_t>(x + y), 255});
    return px;
}

TEST(Texture2D, WrittenPixelsReadBackWithRowZeroAtTheBottom) {
    auto t = Texture2D::create(4, 3);
    ASSERT_TRUE(t->set_pixels(ramp(4, 3)));
    EXPECT_EQ(t->pixels(), ramp(4, 3));
    // Element y * w + x is pixel (x, y).
    EXPECT_EQ(t->pixel(3, 2), (Color8{30, 20, 5, 255}));
    EXPECT_EQ(t->pixels()[2 * 4 + 3], t->pixel(3, 2));
    t->set_pixel(1, 0, Color8{1, 2, 3, 4});
    EXPECT_EQ(t->pixels()[1], (Color8{1, 2, 3, 4}));
    // Out of the picture: nothing written, transparent black read.
    t->set_pixel(4, 0, Color8{9, 9, 9, 9});
    EXPECT_EQ(t->pixel(4, 0), (Color8{0, 0, 0, 0}));
    EXPECT_EQ(t->pixel(-1, 0), (Color8{0, 0, 0, 0}));
}

TEST(Texture2D, ArrayOfTheWrongSizeIsRefusedAndChangesNothing) {
    auto t = Texture2D::create(2, 2);
    ASSERT_TRUE(t->set_pixels(ramp(2, 2)));
    // Six pixels for a picture of four, then none at all: both are turned down whole, with no
    // partial write.
    EXPECT_FALSE(t->set_pixels(ramp(3, 2)));
    EXPECT_FALSE(t->set_pixels(std::vector<Color8>{}));
    EXPECT_EQ(t->pixels(), ramp(2, 2));
}

TEST(Texture2D, LevelChainHalvesDownToOnePixel) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    // Each side is halved and rounded down but never goes below 1, and the chain ends when both
    // are 1: 5 x 3 gives 2 x 1, then 1 x 1.
    const Case cases[] = {
        {8, 4, {{8, 4}, {4, 2}, {2, 1}, {1, 1}}},
        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
        {1, 1, {{1, 1}}},
        {1, 4, {{1, 4}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        auto t = Texture2D::create(c.w, c.h);
        std::vector<std::pair<int, int>> got;
        for (const TextureLevel& l : t->levels()) {
            got.emplace_back(l.width, l.height);
            EXPECT_EQ(l.pixels.size(), static_cast<size_t>(l.width) * l.height);
        }
        EXPECT_EQ(got, c.sizes) << c.w << "x" << c.h;
    }
    // With the last argument false only the full-size level exists.
    auto plain = Texture2D::create(8, 4, TextureFormat::RGBA8, false);
    EXPECT_FALSE(plain->has_levels());
    EXPECT_EQ(plain->levels().size(), 1u);
}

TEST(Texture2D, UploadMarksDirtyAndBoxFiltersEachLevelFromTheOneAbove) {
    auto t = Texture2D::create(4, 2);
    // Rows are 4 wide, so elements 0, 1, 4 and 5 make up the left 2x2 block.
    std::vector<Color8> px(8, Color8{0, 0, 0, 255});
    // The left 2x2 block of level 0 becomes pixel (0, 0) of level 1.
    px[0] = {10, 0, 0, 255};
    px[1] = {20, 0, 0, 255};
    px[4] = {30, 0, 0, 255};
    px[5] = {41, 0, 0, 0};
    // The right block is pure white.
    for (int i : {2, 3, 6, 7}) px[i] = {255, 255, 255, 255};
    ASSERT_TRUE(t->set_pixels(px));
    // Writing alone does not ask for an upload; that takes apply().
    EXPECT_FALSE(t->dirty());

    t->apply(true);
    EXPECT_TRUE(t->dirty());
    EXPECT_EQ(t->version(), 1u);
    // Level 2 is built from these rounded values and not from level 0, so its alpha is (191 + 255)
    // / 2 = 223.
    const TextureLevel& l1 = t->levels()[1];
    // (10+20+30+41)/4 = 25.25 -> 25; alpha (255*3)/4 = 191.25 -> 191.
    EXPECT_EQ(l1.pixels[0], (Color8{25, 0, 0, 191}));
    EXPECT_EQ(l1.pixels[1], (Color8{255, 255, 255, 255}));
    // The last level averages the level above it: (25+255)/2 = 140, (0+255)/2 = 127.5 -> 128.
    EXPECT_EQ(t->levels()[2].pixels[0], (Color8{140, 128, 128, 223}));

    t->clear_dirty();
    EXPECT_FALSE(t->dirty());
}

TEST(Texture2D, OddSidesDropNoSourcePixel) {
    // Three columns halve to one, so the box has to widen to three: (0 + 30 + 90) / 3 = 40. Taking
    // only the first two would give 15.
    auto t = Texture2D::create(3, 1);
    ASSERT_TRUE(t->set_pixels(std::vector<Color8>{{0, 0, 0, 255}, {30, 0, 0, 255}, {90, 0, 0, 255}}));
    t->apply(true);
    ASSERT_EQ(t->levels()[1].width, 1);
    EXPECT_EQ(t->levels()[1].pixels[0].r, 40);  // all three columns
}

TEST(Texture2D, UploadWithoutRebuildKeepsTheOldLevels) {
    auto t = Texture2D::create(2, 2);
    // Builds the levels from the untouched picture, which is transparent black.
    t->apply(true);
    ASSERT_TRUE(t->set_pixels(std::vector<Color8>(4, Color8{200, 200, 200, 255})));
    // The version still goes up, but level 1 keeps its zeros; a rebuild would have made it 200.
    t->apply(false);
    EXPECT_TRUE(t->dirty());
    EXPECT_EQ(t->version(), 2u);
    EXPECT_EQ(t->levels()[1].pixels[0], (Color8{0, 0, 0, 0}));
}

TEST(Texture2D, DestroyedPictureReadsNothingAndRefusesWrites) {
    auto t = Texture2D::create(2, 2);
    t->apply(true);
    t->destroy();
    EXPECT_TRUE(t->destroyed());
    EXPECT_FALSE(t->dirty());
    EXPECT_TRUE(t->pixels().empty());
    EXPECT_FALSE(t->set_pixels(std::vector<Color8>(4)));
    // Applying after destroy() has no effect, so a destroyed picture is not queued for upload
    // again.
    t->apply(true);
    EXPECT_FALSE(t->dirty());
    EXPECT_EQ(t->pixel(0, 0), (Color8{0, 0, 0, 0}));
}

}  // namespace
}  // namespace he
