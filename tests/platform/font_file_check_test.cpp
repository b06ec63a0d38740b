// Damaged fonts are refused before the font library reads them. The damaged
// files are made here from the shipped font (a copy of each would be 700 KB),
// plus an empty file; the shipped font itself passes.

#include "platform/font_file_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/font_atlas.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;

std::string shipped_font() {
    std::ifstream in(std::string(HE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t u32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at]) << 24 | static_cast<uint8_t>(s[at + 1]) << 16 |
                                 static_cast<uint8_t>(s[at + 2]) << 8 | static_cast<uint8_t>(s[at + 3]));
}
void put32(std::string& s, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + static_cast<size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
}
void put16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v);
}
// The directory record of a table: offset of its offset field.
size_t record_of(const std::string& font, const char* tag) {
    const size_t count = static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]);
    for (size_t i = 0; i < count; ++i)
        if (font.compare(12 + i * 16, 4, tag) == 0) return 12 + i * 16 + 8;
    return 0;
}

// The first composite glyph of the font: its number and where it starts in the file.
std::pair<uint16_t, size_t> first_composite(const std::string& f) {
    const size_t loca = u32(f, record_of(f, "loca")), glyf = u32(f, record_of(f, "glyf"));
    const size_t maxp = u32(f, record_of(f, "maxp"));
    const size_t glyphs = static_cast<uint8_t>(f[maxp + 4]) << 8 | static_cast<uint8_t>(f[maxp + 5]);
    for (uint16_t g = 1; g < glyphs; ++g) {
        const size_t at = glyf + u32(f, loca + 4u * g);
        if (u32(f, loca + 4u * g) != u32(f, loca + 4u * (g + 1)) && static_cast<int8_t>(f[at]) < 0) return {g, at};
    }
    ADD_FAILURE() << "the shipped font has no composite glyph";
    return {0, 0};
}

TEST(FontFileCheck, DamagedFontsAreRefusedWithTheReason) {
    const std::string good = shipped_font();
    ASSERT_GT(good.size(), 100000u);
    EXPECT_EQ(truetype_problem(good), "");
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::string& f) { f.clear(); }, "too short"},
        {"cut after the directory", [](std::string& f) { f.resize(400); }, "lies outside the file"},
        {"cut in half", [](std::string& f) { f.resize(f.size() / 2); }, "lies outside the file"},
        {"not a font", [](std::string& f) { put32(f, 0, 0x4F54544F); }, "not a TrueType font"},
        {"glyf table past the end", [](std::string& f) { put32(f, record_of(f, "glyf"), static_cast<uint32_t>(f.size())); },
         "table 'glyf' lies outside the file"},
        {"too many tables", [](std::string& f) { put16(f, 4, 0xFFFF); }, "table directory runs past"},
        {"no cmap", [](std::string& f) { f.replace(record_of(f, "cmap") - 8, 4, "xxxx"); }, "no 'cmap' table"},
        {"a glyph past glyf", [](std::string& f) {
             const size_t loca = u32(f, record_of(f, "loca"));
             put32(f, loca + 4 * 40, 0x7FFFFFF0);  // long offsets in this font
         }, "lies outside the glyf table"},
        {"a glyph with too many points", [](std::string& f) {
             const size_t loca = u32(f, record_of(f, "loca")), glyf = u32(f, record_of(f, "glyf"));
             const size_t g = glyf + u32(f, loca + 4 * 36);  // a simple glyph
             put16(f, g + 12, 0xFFF0);  // its last contour ends far past its points
         }, "glyph 36: "},
        {"a glyph whose box is inside out", [](std::string& f) {
             const size_t loca = u32(f, record_of(f, "loca")), glyf = u32(f, record_of(f, "glyf"));
             const size_t g = glyf + u32(f, loca + 4 * 36);
             put16(f, g + 2, 10000);  // xMin far past xMax, as a fuzzed font had it
         }, "glyph 36: its box is inside out"},
        {"a composite containing itself", [](std::string& f) {
             const auto [glyph, at] = first_composite(f);
             put16(f, at + 12, glyph);  // its first component is itself
         }, "contains itself"},
        {"a component placed by matching points (found by the fuzzer)", [](std::string& f) {
             const size_t at = first_composite(f).second;
             f[at + 11] = static_cast<char>(f[at + 11] & ~2);  // its first component's offsets become point numbers
         }, "matching points"},
        {"ascent below descent", [](std::string& f) { put16(f, u32(f, record_of(f, "hhea")) + 4, 0x8000); }, "ascent is not above"},
    };
    const std::string dir = testing::unique_temp_dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string font = good;
        c.damage(font);
        EXPECT_THAT(truetype_problem(font), HasSubstr(c.reason));
        // The atlas refuses it the same way, with the file named.
        const std::string file = dir + "damaged.ttf";
        std::ofstream(file, std::ios::binary) << font;
        const auto loaded = FontAtlas::load(file);
        EXPECT_FALSE(loaded);
        EXPECT_THAT(loaded.error(), HasSubstr(c.reason));
    }
}

}  // namespace
}  // namespace he
