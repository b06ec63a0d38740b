#pragma once
// Which letter template spells a character, and how far the cursor moves
// after it. The order of the 94 templates is the order the scene's template
// list (and the tool that makes the letter meshes) keeps.

#include <cstdint>

namespace he::letters {

inline constexpr int kTemplates = 94;

// Index of the template for a character, or -1 when none spells it.
constexpr int template_index(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c) - 0x30;
    if (c >= U'a' && c <= U'z') return static_cast<int>(c) - 0x57;
    if (c == U'}') return 36;
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c) - 0x1C;
    if (c >= 0x21 && c <= 0x2D) return static_cast<int>(c) + 0x1E;
    if (c >= 0x3A && c <= 0x40) return static_cast<int>(c) + 0x12;
    if (c >= 0x5B && c <= 0x60) return static_cast<int>(c) - 0x08;
    switch (c) {
        case U'.': return 89;
        case U'/': return 90;
        case U'{': return 91;
        case U'|': return 92;
        case U'~': return 93;
        default: return -1;
    }
}

// The character a template spells: the inverse of template_index.
constexpr char32_t template_character(int index) {
    for (char32_t c = 0x21; c <= 0x7E; ++c)
        if (template_index(c) == index) return c;
    return 0;
}

// How far the cursor moves after a character, as a class of widths.
enum class Advance { Normal, Narrow, ExtraNarrow, Wide, ExtraWide };

constexpr bool one_of(char32_t c, const char* set) {
    for (; *set; ++set)
        if (static_cast<char32_t>(static_cast<unsigned char>(*set)) == c) return true;
    return false;
}

// Every printable character 0x20..0x7E has a class; anything else is Normal and never asked.
constexpr Advance advance_of(char32_t c) {
    if (c == U'i') return Advance::ExtraNarrow;
    if (c == U'@' || c == U'W') return Advance::ExtraWide;
    if (one_of(c, "!*+,-.1:;J^`fjlrt|")) return Advance::Narrow;
    if (one_of(c, "%ABCDEFGHKLMNOPQRTUVXYZmw")) return Advance::Wide;
    return Advance::Normal;
}

}  // namespace he::letters
