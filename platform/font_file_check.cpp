/*
 * Walks the structures of a TrueType font and returns the first problem found, or an empty string.
 * truetype_problem() builds a FontCheck over the caller's bytes and calls run(), whose order
 * matters: tables() finds the tables, metrics() takes the glyph count and offset width from them,
 * glyph_locations() uses both to fill starts_, and glyph() relies on all of that. The font's data
 * is read through Bytes, which bounds each access.
 */
#include "platform/font_file_check.h"

#include <cstdint>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace he {

namespace {

// The bytes of one table, read big-endian with every access bounded.
class Bytes {
public:
    Bytes() = default;
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t size() const { return size_; }
    // Compares n with what is left instead of adding at + n, which could wrap for a huge offset.
    // With size 100, at 90 and n 20, the test 20 <= 10 fails; at equal to the size passes only for
    // n = 0.
    bool has(size_t at, size_t n) const { return at <= size_ && n <= size_ - at; }
    // A read past the end gives 0 rather than an error, so a caller that must tell a missing value
    // from a zero has to ask has() or size() first.
    uint16_t u16(size_t at) const { return has(at, 2) ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0; }
    int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const { return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2); }
    uint8_t u8(size_t at) const { return has(at, 1) ? data_[at] : 0; }
    // A range that does not fit gives an empty view, which shows as a size of 0.
    Bytes sub(size_t at, size_t n) const { return has(at, n) ? Bytes(data_ + at, n) : Bytes(); }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Composite glyphs nest at most this deep; stb_truetype recurses once per level.
constexpr int kMaxCompositeDepth = 8;

class FontCheck {
public:
    explicit FontCheck(std::string_view font) : file_(reinterpret_cast<const uint8_t*>(font.data()), font.size()) {}

    std::string run() {
        if (std::string p = tables(); !p.empty()) return p;
        if (std::string p = metrics(); !p.empty()) return p;
        if (std::string p = glyph_locations(); !p.empty()) return p;
        if (std::string p = character_map(); !p.empty()) return p;
        // Covers glyphs that no character maps to as well; those already passed as components
        // return at once.
        for (uint32_t g = 0; g < glyphs_; ++g)
            if (std::string p = glyph(g, 0); !p.empty()) return "glyph " + std::to_string(g) + ": " + p;
        return {};
    }

private:
    std::string tables() {
        if (file_.size() < 12) return "too short for a font";
        const uint32_t version = file_.u32(0);
        if (version != 0x00010000 && version != 0x74727565)  // 1.0 or 'true': TrueType outlines
            return "not a TrueType font";
        const size_t count = file_.u16(4);
        // The 12-byte header is followed by records of 16 bytes, so 10 tables end the directory at
        // byte 172.
        if (!file_.has(12, count * 16)) return "the table directory runs past the end of the file";
        for (size_t i = 0; i < count; ++i) {
            const size_t record = 12 + i * 16;
            char name[5] = {static_cast<char>(file_.u8(record)), static_cast<char>(file_.u8(record + 1)),
                            static_cast<char>(file_.u8(record + 2)), static_cast<char>(file_.u8(record + 3)), 0};
            const uint32_t offset = file_.u32(record + 8), length = file_.u32(record + 12);
            if (!file_.has(offset, length)) return std::string("table '") + name + "' lies outside the file";
            tables_.try_emplace(name, file_.sub(offset, length));  // the first of a tag counts, as for stb_truetype
        }
        // Later steps look tables up with operator[], which would quietly add an empty one for a
        // missing tag.
        for (const char* need : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            if (!tables_.count(need)) return std::string("the font has no '") + need + "' table";
        return {};
    }

    std::string metrics() {
        const Bytes head = tables_["head"], hhea = tables_["hhea"], maxp = tables_["maxp"], hmtx = tables_["hmtx"];
        // These sizes cover the furthest fields read below: offset 50 in head, 34 in hhea and 4 in
        // maxp.
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6) return "the head, hhea or maxp table is cut short";
        glyphs_ = maxp.u16(4);
        if (glyphs_ == 0) return "the font has no glyphs";
        long_offsets_ = head.s16(50) == 1;
        if (head.s16(50) != 0 && head.s16(50) != 1) return "unknown glyph location format";
        // stb_truetype divides by this difference to get its scale, so zero must not get through.
        if (hhea.s16(4) - hhea.s16(6) <= 0) return "the font's ascent is not above its descent";
        const uint32_t metrics = hhea.u16(34);
        if (metrics == 0 || metrics > glyphs_) return "bad number of horizontal metrics";
        // Glyphs with a full metric take 4 bytes and the rest 2: 100 glyphs with 90 metrics need
        // 360 + 20 = 380 bytes.
        if (hmtx.size() < 4ull * metrics + 2ull * (glyphs_ - metrics)) return "the hmtx table is cut short";
        return {};
    }

    std::string glyph_locations() {
        const Bytes loca = tables_["loca"];
        const size_t glyf = tables_["glyf"].size();
        if (loca.size() < (glyphs_ + 1ull) * (long_offsets_ ? 4 : 2)) return "the loca table is cut short";
        // One entry more than there are glyphs: glyph g spans starts_[g] to starts_[g + 1], so the
        // last one needs an end too.
        starts_.resize(glyphs_ + 1);
        for (uint32_t g = 0; g <= glyphs_; ++g) {
            // Short entries hold half the byte offset, so a stored 256 means byte 512.
            starts_[g] = long_offsets_ ? loca.u32(g * 4ull) : loca.u16(g * 2ull) * 2u;
            // Starts may not go down, or the unsigned length taken in glyph() would wrap to a huge
            // number. Two equal starts are an empty glyph and pass.
            if (starts_[g] > glyf || (g > 0 && starts_[g] < starts_[g - 1]))
                return "glyph " + std::to_string(g) + " lies outside the glyf table";
        }
        return {};
    }

    // Every subtable an encoding record points at, whichever stb_truetype picks.
    std::string character_map() {
        const Bytes cmap = tables_["cmap"];
        const size_t count = cmap.u16(2);
        if (!cmap.has(4, count * 8)) return "the cmap table is cut short";
        for (size_t i = 0; i < count; ++i) {
            // Records of 8 bytes follow a 4-byte header; the last 4 bytes of each are an offset
            // from the start of the cmap table.
            const uint32_t offset = cmap.u32(4 + i * 8 + 4);
            if (std::string p = cmap_subtable(cmap, offset); !p.empty()) return "character map " + std::to_string(i) + ": " + p;
        }
        return {};
    }

    static std::string cmap_subtable(const Bytes& cmap, uint32_t offset) {
        if (!cmap.has(offset, 4)) return "lies outside the cmap table";
        const uint16_t format = cmap.u16(offset);
        switch (format) {
            // A 6-byte header and 256 one-byte glyph ids make 262.
            case 0: return cmap.has(offset, 262) ? "" : "cut short";
            case 6: {
                const size_t n = cmap.u16(offset + 8);
                return cmap.has(offset, 10 + 2 * n) ? "" : "cut short";
            }
            case 4: {
                const size_t length = cmap.u16(offset + 2);
                const Bytes t = cmap.sub(offset, length);
                const size_t seg2 = t.u16(6);
                if (t.size() == 0 || seg2 == 0 || seg2 % 2 || !t.has(14, seg2 * 4 + 2 + seg2 * 2)) return "cut short";
                // stb_truetype's search also reads the entry after the range shift.
                const size_t range_shift = t.u16(12);
                if (range_shift > seg2 || !t.has(14 + range_shift, 2)) return "bad search fields";
                // Each array takes seg2 bytes, with 2 bytes of padding after the first. For three
                // segments seg2 is 6, and the arrays start at 14, 22, 28 and 34.
                const size_t ends = 14, starts = ends + seg2 + 2, deltas = starts + seg2, ranges = deltas + seg2;
                for (size_t s = 0; s < seg2; s += 2) {
                    const uint16_t end = t.u16(ends + s), start = t.u16(starts + s), range = t.u16(ranges + s);
                    // A range of 0 means the glyph ids come from the delta alone, with no array to
                    // check. Otherwise a segment 65..90 reads 26 ids, the last one 50 bytes after
                    // the first.
                    if (range == 0 || start > end) continue;
                    // Glyph ids for start..end lie at the range offset from its own field.
                    const size_t first = ranges + s + range, last = first + 2ull * (end - start);
                    if (!t.has(last, 2) || !t.has(first, 2)) return "a segment's glyph ids lie outside the table";
                }
                return {};
            }
            case 12:
            case 13: {
                if (!cmap.has(offset, 16)) return "cut short";
                // Held in 64 bits because groups * 12 can exceed what 32 bits hold.
                const uint64_t groups = cmap.u32(offset + 12);
                return cmap.has(offset + 16, groups * 12) ? "" : "cut short";
            }
            default: return {};  // stb_truetype reads no other format
        }
    }

    std::string glyph(uint32_t g, int depth) {
        if (depth > kMaxCompositeDepth) return "composite glyphs nest deeper than " + std::to_string(kMaxCompositeDepth);
        if (g >= glyphs_) return "a component names glyph " + std::to_string(g) + " of " + std::to_string(glyphs_);
        // Sized here because glyphs_ is not known until metrics() has run.
        if (checked_.size() < glyphs_) checked_.assign(glyphs_, 0);
        // State 2 lets a component shared by many glyphs be walked once. State 1 marks a glyph
        // still being walked further up the call chain, so meeting it again means a loop.
        if (checked_[g] == 2) return {};
        if (checked_[g] == 1) return "a composite glyph contains itself";
        const Bytes data = tables_["glyf"].sub(starts_[g], starts_[g + 1] - starts_[g]);
        // No data means no outline, as for a space, and is valid.
        if (data.size() == 0) {
            checked_[g] = 2;
            return {};
        }
        if (data.size() < 10) return "cut short";
        // The library takes the box as written; an inside-out one gives a
        // negative width that the atlas packer follows into a null pointer.
        if (data.s16(2) > data.s16(6) || data.s16(4) > data.s16(8)) return "its box is inside out";
        // Must be set before composite_glyph() calls back into this method, or the loop test above
        // would have nothing to find. A failure leaves it at 1, which no longer matters since
        // run() stops at the first problem.
        checked_[g] = 1;
        const int contours = data.s16(0);
        // A negative contour count marks a composite glyph.
        std::string p = contours >= 0 ? simple_glyph(data, static_cast<size_t>(contours)) : composite_glyph(data, depth);
        if (!p.empty()) return p;
        checked_[g] = 2;
        return {};
    }

    static std::string simple_glyph(const Bytes& data, size_t contours) {
        if (contours == 0) return {};
        if (!data.has(10, contours * 2 + 2)) return "cut short";
        size_t points = 0;
        for (size_t c = 0; c < contours; ++c) {
            // Each entry is the index of a contour's last point, so adding 1 gives the points so
            // far: entries 3 and 7 give 4, then 8.
            const size_t end = data.u16(10 + c * 2) + 1u;
            if (end <= points && c > 0) return "contour ends go backwards";
            points = end;
        }
        size_t at = 10 + contours * 2;
        // A length that leads past the end is caught by the first flag read below, which always
        // happens since there is at least one point here.
        at += 2 + data.u16(at);  // instructions
        size_t x_bytes = 0, y_bytes = 0;
        for (size_t seen = 0; seen < points;) {
            if (!data.has(at, 1)) return "cut short";
            const uint8_t flags = data.u8(at++);
            size_t repeat = 1;
            if (flags & 8) {
                if (!data.has(at, 1)) return "cut short";
                repeat += data.u8(at++);
            }
            // A repeat count may reach past the last point; the surplus has no coordinates and
            // must not be counted.
            repeat = std::min(repeat, points - seen);
            // A coordinate takes 1 byte if its short bit is set, none if it repeats the previous
            // value, and otherwise 2. Flags 2 and 8 with a repeat byte of 3 cover four points,
            // adding 4 to x_bytes and 8 to y_bytes.
            x_bytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            y_bytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            seen += repeat;
        }
        return data.has(at, x_bytes + y_bytes) ? "" : "its points run past its end";
    }

    std::string composite_glyph(const Bytes& data, int depth) {
        size_t at = 10;
        for (int parts = 0;; ++parts) {
            if (parts > 256) return "too many components";
            if (!data.has(at, 4)) return "cut short";
            const uint16_t flags = data.u16(at);
            const uint16_t component = data.u16(at + 2);
            // Placing a component by matching points is a case the library
            // does not handle: it stops the program on an assertion.
            if (!(flags & 2)) return "a component is placed by matching points";
            // Skips the flags, the component's index and its offsets, then a single scale, two
            // scales or a 2x2 matrix. Flags 0x23 advance by 4 + 4 = 8 with no scale.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (!data.has(0, at)) return "cut short";
            if (std::string p = glyph(component, depth + 1); !p.empty()) return p;
            // Bit 0x20 says that another component follows.
            if (!(flags & 0x20)) return {};
        }
    }

    Bytes file_;
    // Views into the caller's bytes, not copies, so the font must outlive the check.
    std::map<std::string, Bytes> tables_;
    uint32_t glyphs_ = 0;
    bool long_offsets_ = false;
    std::vector<uint32_t> starts_;
    std::vector<char> checked_;  // 0 unseen, 1 being checked, 2 fine
};

}  // namespace

std::string truetype_problem(std::string_view font) { return FontCheck(font).run(); }

}  // namespace he
