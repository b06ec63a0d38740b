/*
 * Lays text out at the wanted size, measures the glyph boxes, and starts over a little smaller
 * until they fit or the smallest size is reached.
 */
#include "platform/text_fit.h"

#include <algorithm>

namespace he {

namespace {
// Rounding slack: a glyph's box may graze the border by half a pixel.
constexpr float kSlack = 0.5f;
constexpr float kShrinkStep = 0.92f;

Rect2 bounds_of(const std::vector<GlyphQuad>& glyphs, Vec2 fallback) {
    if (glyphs.empty()) return {fallback, fallback};
    Rect2 b{glyphs.front().min, glyphs.front().max};
    for (const GlyphQuad& g : glyphs) {
        b.min = glm::min(b.min, g.min);
        b.max = glm::max(b.max, g.max);
    }
    return b;
}

bool inside(const Rect2& inner, const Rect2& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}
}  // namespace

FittedText fit_text(const FontAtlas& font, std::string_view text, float size, const Rect2& rect, TextAlignment alignment) {
    FittedText out;
    out.size = std::max(size, 0.0f);
    for (;;) {
        out.glyphs = font.layout(text, out.size, rect.min, rect.max, alignment);
        out.bounds = bounds_of(out.glyphs, rect.min);
        // A size that starts at 8 or below gets one layout and is never enlarged.
        if (inside(out.bounds, rect) || out.size <= kSmallestTextSize) return out;
        // From 8.5 the next step would be 7.82, so it becomes exactly 8 and that try is the last.
        out.size = std::max(out.size * kShrinkStep, kSmallestTextSize);
    }
}

}  // namespace he
