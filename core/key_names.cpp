/*
 * Translates between key names and the integer codes of input.h, in both directions. One table
 * serves the named keys; letters and digits need no entry, as their code is their own lower-case
 * character.
 */
#include "core/key_names.h"

#include <cctype>
#include <utility>

#include "core/input.h"

namespace he {

namespace {
constexpr std::pair<std::string_view, int> kNamed[] = {
    {"Backspace", key::Backspace}, {"Tab", key::Tab},           {"Return", key::Return},
    {"Escape", key::Escape},       {"Space", key::Space},       {"UpArrow", key::UpArrow},
    {"DownArrow", key::DownArrow}, {"RightArrow", key::RightArrow}, {"LeftArrow", key::LeftArrow},
    {"Mouse0", key::Mouse0},       {"Mouse1", key::Mouse1},     {"Mouse2", key::Mouse2},
};

bool is_letter_or_digit(int code) { return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'); }
}  // namespace

// Table names must match exactly, case included, while a single letter may be in either case: "A"
// and "a" both give 97, but "space" gives nothing.
std::optional<int> key_code(std::string_view name) {
    for (const auto& [n, code] : kNamed)
        if (n == name) return code;
    if (name.size() == 1) {
        // Upper-case letters mean the same key: scripts only ever see lower-case codes.
        int c = std::tolower(static_cast<unsigned char>(name[0]));
        if (is_letter_or_digit(c)) return c;
    }
    return std::nullopt;
}

bool is_known_key(int code) {
    if (is_letter_or_digit(code)) return true;
    for (const auto& [n, c] : kNamed)
        if (c == code) return true;
    return false;
}

std::string key_name(int code) {
    for (const auto& [n, c] : kNamed)
        if (c == code) return std::string(n);
    if (is_letter_or_digit(code)) return std::string(1, static_cast<char>(code));
    // A code without a name still yields readable text, such as "300", though key_code does not
    // turn that back into a code.
    return std::to_string(code);
}

}  // namespace he
