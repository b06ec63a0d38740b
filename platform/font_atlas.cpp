/*
 * Bakes the glyphs of one TrueType font into a single coverage picture at a fixed height, then
 * turns text into textured rectangles cut from it. load() reads the file and hands the bytes to
 * from_bytes(), which has truetype_problem() check them before stb_truetype sees them. After that
 * the atlas is only read: layout() and line_width() decode the UTF-8, look each code point up with
 * glyph() and scale the baked numbers by size / kBakeSize.
 */
#include "platform/font_atlas.h"

#include <algorithm>
#include <optional>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "core/content_file.h"
#include "platform/font_file_check.h"

namespace he {

// A bad or cut-short sequence yields one U+FFFD and skips a single byte, so decoding picks up
// again at the very next byte. Bytes C3 A9 give extra = 1 and cp = 0x03 << 6 | 0x29 = 0xE9.
std::vector<uint32_t> decode_utf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {  // bad lead byte, or cut short
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((b >> 6) != 0x2) good = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Result<std::unique_ptr<FontAtlas>> FontAtlas::load(const std::string& path) {
    Result<std::string> bytes = read_regular_file(path, FileLimits::kFont);
    if (!bytes) return failure("cannot open font file '" + path + "': " + bytes.error(), path);
    return from_bytes(std::move(*bytes), path);
}

Result<std::unique_ptr<FontAtlas>> FontAtlas::from_bytes(std::string bytes, const std::string& path) {
    if (std::string problem = truetype_problem(bytes); !problem.empty()) {
        return failure("'" + path + "' is not a usable TrueType font: " + problem);
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<FontAtlas> f(new FontAtlas());
    f->font_file_.assign(bytes.begin(), bytes.end());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, f->font_file_.data(), stbtt_GetFontOffsetForIndex(f->font_file_.data(), 0))) {
        return failure("'" + path + "' is not a TrueType font");
    }
    // Maps ascent minus descent to kBakeSize pixels, the height the glyphs are packed at below, so
    // line metrics and quads share one unit.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    f->ascent_ = static_cast<float>(ascent) * scale;
    f->descent_ = static_cast<float>(descent) * scale;
    f->line_gap_ = static_cast<float>(gap) * scale;

    f->coverage_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, f->coverage_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        return failure("cannot start baking the font");
    }
    // The counts tie in with glyph(): 95 characters from 32 end at 126, and 96 from 160 end at
    // 255. A range changed here must change there too.
    std::vector<stbtt_packedchar> ascii(95), latin(96);
    stbtt_pack_range ranges[2] = {};
    ranges[0] = {kBakeSize, 32, nullptr, 95, ascii.data(), 0, 0};
    ranges[1] = {kBakeSize, 160, nullptr, 96, latin.data(), 0, 0};
    const int packed = stbtt_PackFontRanges(&pack, f->font_file_.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!packed) return failure("the font's glyphs do not fit the atlas");
    auto convert = [](const std::vector<stbtt_packedchar>& in, std::vector<Glyph>& out) {
        for (size_t i = 0; i < in.size(); ++i) {
            stbtt_aligned_quad q;
            // Starting each glyph at 0,0 makes its quad relative to the pen. The moved x is
            // dropped, since the advance is stored by itself.
            float x = 0, y = 0;
            stbtt_GetPackedQuad(in.data(), kAtlasSize, kAtlasSize, static_cast<int>(i), &x, &y, &q, 0);
            out.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, in[i].xadvance});
        }
    };
    convert(ascii, f->ascii_);
    convert(latin, f->latin_);
    return f;
}

// Callers dereference the result unchecked, so every code point must map to an entry: 233 gives
// latin_[73], and 0x20AC gives ascii_[31], the question mark.
const FontAtlas::Glyph* FontAtlas::glyph(uint32_t cp) const {
    if (cp >= 32 && cp <= 126) return &ascii_[cp - 32];
    if (cp >= 160 && cp <= 255) return &latin_[cp - 160];
    return &ascii_['?' - 32];  // anything the atlas lacks shows as a question mark
}

float FontAtlas::line_width(std::string_view text, float size) const {
    float w = 0.0f;
    for (uint32_t cp : decode_utf8(text)) w += glyph(cp)->advance;
    return w * size / kBakeSize;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float size, Vec2 rect_min, Vec2 rect_max,
                                         TextAlignment alignment) const {
    const float k = size / kBakeSize;
    const float width = rect_max.x - rect_min.x;
    // Break into lines: at '\n', and before a word that would run past the right edge.
    std::vector<std::vector<uint32_t>> lines(1);
    std::vector<float> widths(1, 0.0f);
    const std::vector<uint32_t> cps = decode_utf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') {
            lines.emplace_back();
            widths.push_back(0.0f);
            continue;
        }
        // Wrapping is decided at a space, with the space and the word after it measured together.
        // With width 100, a line at 70 and 35 more to come, 105 exceeds 100.5 and a new line
        // starts. An empty line never wraps, so a word wider than the rectangle stays whole and
        // runs past the edge.
        if (cps[i] == ' ' || lines.back().empty()) {
            // Measure the coming word; wrap when it would not fit and the line already holds something.
            size_t j = i + (cps[i] == ' ' ? 1 : 0);
            float word = cps[i] == ' ' ? glyph(' ')->advance * k : 0.0f;
            for (; j < cps.size() && cps[j] != ' ' && cps[j] != '\n'; ++j) word += glyph(cps[j])->advance * k;
            if (!lines.back().empty() && widths.back() + word > width + 0.5f) {
                lines.emplace_back();
                widths.push_back(0.0f);
                if (cps[i] == ' ') continue;  // the space that broke the line is not drawn
            }
        }
        lines.back().push_back(cps[i]);
        widths.back() += glyph(cps[i])->advance * k;
    }

    const float line_height = (ascent_ - descent_ + line_gap_) * k;
    // The gap counts between lines but not after the last. With ascent 36, descent -12, gap 4 and
    // k 0.5, line_height is 26 and two lines make a block of 50; in the middle of 0..100 its top
    // is 75.
    const float block = line_height * static_cast<float>(lines.size()) - line_gap_ * k;
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = rect_max.y;
    if (row == 1) top = (rect_min.y + rect_max.y + block) * 0.5f;
    if (row == 2) top = rect_min.y + block;

    std::vector<GlyphQuad> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float baseline = top - ascent_ * k - line_height * static_cast<float>(l);
        float pen = rect_min.x;
        if (column == 1) pen = (rect_min.x + rect_max.x - widths[l]) * 0.5f;
        if (column == 2) pen = rect_max.x - widths[l];
        for (uint32_t cp : lines[l]) {
            const Glyph& g = *glyph(cp);
            // Baked quads have y down and the label has y up, so y1 gives the lower edge and the v
            // values swap to match. A glyph without width adds no quad but still moves the pen.
            if (g.x1 > g.x0) out.push_back({{pen + g.x0 * k, baseline - g.y1 * k}, {pen + g.x1 * k, baseline - g.y0 * k}, {g.u0, g.v1}, {g.u1, g.v0}});
            pen += g.advance * k;
        }
    }
    return out;
}

}  // namespace he
