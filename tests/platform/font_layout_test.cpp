// Laying a label's text out in its rectangle: alignment, line breaks and
// wrapping, and characters the atlas lacks.

#include <gtest/gtest.h>

#include "core/ui/ui_rect.h"
#include "platform/font_atlas.h"

namespace he {
namespace {

class FontLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto loaded = FontAtlas::load(std::string(HE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
        font = loaded.take().release();
        ASSERT_NE(font, nullptr) << loaded.error();
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    // The box around every glyph laid out.
    static Rect2 bounds(const std::vector<GlyphQuad>& quads) {
        Rect2 r{Vec2(1e9f), Vec2(-1e9f)};
        for (const GlyphQuad& q : quads) {
            r.min = glm::min(r.min, q.min);
            r.max = glm::max(r.max, q.max);
        }
        return r;
    }
    static FontAtlas* font;
};
FontAtlas* FontLayoutTest::font = nullptr;

TEST_F(FontLayoutTest, AlignmentPlacesTheTextInItsRectangle) {
    const Vec2 lo{0, 0}, hi{400, 100};
    struct Case {
        TextAlignment a;
        int column;  // -1 left, 0 centre, 1 right
        int row;     // 1 top, 0 middle, -1 bottom
    };
    const Case cases[] = {{TextAlignment::UpperLeft, -1, 1},   {TextAlignment::MiddleCenter, 0, 0},
                          {TextAlignment::LowerRight, 1, -1},  {TextAlignment::UpperCenter, 0, 1},
                          {TextAlignment::MiddleLeft, -1, 0},  {TextAlignment::LowerLeft, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        Rect2 b = bounds(font->layout("Mg", 20, lo, hi, c.a));
        ASSERT_LT(b.max.x - b.min.x, 60.0f);  // two glyphs at 20 px
        // The edge (or centre) the alignment names lies on the rectangle's edge (or centre).
        const float xs[3] = {b.min.x, (b.min.x + b.max.x) / 2, b.max.x};
        const float ys[3] = {b.min.y, (b.min.y + b.max.y) / 2, b.max.y};
        EXPECT_NEAR(xs[c.column + 1], 200.0f + 200.0f * static_cast<float>(c.column), 5.0f);
        EXPECT_NEAR(ys[c.row + 1], 50.0f + 50.0f * static_cast<float>(c.row), 6.0f);
        EXPECT_GE(b.min.y, -1.0f);
        EXPECT_LE(b.max.y, 101.0f);
    }
}

TEST_F(FontLayoutTest, LongLinesWrapAtSpacesAndNewlinesBreak) {
    const std::string text = "the ghost walks the hall at night";
    const float one_line = font->line_width(text, 20);
    Rect2 wide = bounds(font->layout(text, 20, {0, 0}, {one_line + 10, 200}, TextAlignment::UpperLeft));
    Rect2 narrow = bounds(font->layout(text, 20, {0, 0}, {one_line / 2.5f, 200}, TextAlignment::UpperLeft));
    EXPECT_LE(narrow.max.x, one_line / 2.5f + 1.0f);     // nothing runs past the edge
    EXPECT_GT(wide.min.y - narrow.min.y, 1.5f * 20.0f);  // at least three lines (two more than one), growing down
    Rect2 broken = bounds(font->layout("a\nb", 20, {0, 0}, {400, 200}, TextAlignment::UpperLeft));
    EXPECT_GT(broken.max.y - broken.min.y, 30.0f);
    // Spaces draw nothing: as many quads as visible letters.
    EXPECT_EQ(font->layout("a b  c", 20, {0, 0}, {400, 200}, TextAlignment::UpperLeft).size(), 3u);
}

TEST_F(FontLayoutTest, Utf8DecodesAndUnknownCharactersStillTakeRoom) {
    EXPECT_EQ(decode_utf8("é€a"), (std::vector<uint32_t>{0xE9, 0x20AC, 'a'}));
    EXPECT_EQ(decode_utf8("\xC3"), std::vector<uint32_t>{0xFFFD});  // cut short
    EXPECT_EQ(decode_utf8("\xFF" "a"), (std::vector<uint32_t>{0xFFFD, 'a'}));
    // A character the atlas lacks shows as '?', as wide as one.
    EXPECT_FLOAT_EQ(font->line_width("€", 20), font->line_width("?", 20));
    EXPECT_EQ(font->layout("Ça", 20, {0, 0}, {400, 100}, TextAlignment::UpperLeft).size(), 2u);
}

}  // namespace
}  // namespace he
