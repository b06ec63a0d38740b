#pragma once
// A label's text made to fit its rectangle: laid out (wrapped at spaces) at
// the label's size, and shrunk step by step while a line runs past the
// sides or the lines run past the top or bottom. Scene authors size their
// rectangles at 16:9; on a narrower screen a long objective line then wraps
// or shrinks instead of running under the controls beside it.

#include <string_view>
#include <vector>

#include "core/ui/ui_rect.h"
#include "platform/font_atlas.h"

namespace he {

struct FittedText {
    std::vector<GlyphQuad> glyphs;
    float size = 0.0f;  // the glyph height used
    Rect2 bounds;       // what the glyphs cover (empty text: a zero box at the rectangle's corner)
};

// The smallest glyph height text is shrunk to; below it, text stays at this size.
inline constexpr float kSmallestTextSize = 8.0f;

FittedText fit_text(const FontAtlas& font, std::string_view text, float size, const Rect2& rect, TextAlignment alignment);

}  // namespace he
