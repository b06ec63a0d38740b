#pragma once
// stb_truetype reads a font's tables wherever their offsets point and follows
// composite glyphs without a guard, so a damaged font crashes it. This check
// walks the same structures first, every offset against the file, and says
// what is wrong; only a font it passes is handed to stb_truetype.

#include <string>
#include <string_view>

namespace he {

// "" for a TrueType font whose tables, character map and glyphs all lie inside
// the file; otherwise what is wrong with it.
std::string truetype_problem(std::string_view font);

}  // namespace he
