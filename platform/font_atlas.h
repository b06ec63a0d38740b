#pragma once
// A font baked once into a coverage picture with stb_truetype (printable
// ASCII and Latin-1), and the layout of a label's text into glyph quads:
// lines broken at '\n' and wrapped at spaces to the rectangle's width, then
// placed in the rectangle as the label's alignment says.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "core/result.h"
#include "core/ui/label.h"

namespace he {

// One glyph to draw: a rectangle in the label's local units and where it sits in the atlas (0..1).
struct GlyphQuad {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 uv_min{0.0f}, uv_max{0.0f};
};

class FontAtlas {
public:
    // Height in pixels the glyphs are baked at; other sizes scale the quads.
    static constexpr float kBakeSize = 48.0f;
    static constexpr int kAtlasSize = 1024;

    // Reads a TrueType file and bakes it, or says why it cannot.
    static Result<std::unique_ptr<FontAtlas>> load(const std::string& ttf_path);
    // The same from the bytes of a font file; `name` stands for the file in errors.
    static Result<std::unique_ptr<FontAtlas>> from_bytes(std::string bytes, const std::string& name);

    // The coverage picture, kAtlasSize squared, one byte a pixel, first row at the top.
    const std::vector<unsigned char>& coverage() const { return coverage_; }

    // Lays `text` out at glyph height `size` in the rectangle [rect_min, rect_max] (y up).
    std::vector<GlyphQuad> layout(std::string_view text, float size, Vec2 rect_min, Vec2 rect_max, TextAlignment alignment) const;
    // Width of one line of text at glyph height `size`.
    float line_width(std::string_view text, float size) const;

private:
    FontAtlas() = default;
    struct Glyph;
    const Glyph* glyph(uint32_t codepoint) const;

    std::vector<unsigned char> font_file_;
    std::vector<unsigned char> coverage_;
    struct Glyph {
        float x0, y0, x1, y1;  // baked quad relative to the pen, y down, in baked pixels
        float u0, v0, u1, v1;
        float advance;
    };
    std::vector<Glyph> ascii_;   // 32..126
    std::vector<Glyph> latin_;   // 160..255
    float ascent_ = 0.0f, descent_ = 0.0f, line_gap_ = 0.0f;  // in baked pixels
};

// The code points of a UTF-8 string; bytes that do not decode give U+FFFD.
std::vector<uint32_t> decode_utf8(std::string_view text);

}  // namespace he
