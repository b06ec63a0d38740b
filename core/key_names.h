#pragma once
// Names of the key codes of core/input.h, for files people write by hand
// (input timelines): "Escape", "Space", "UpArrow", "Mouse0", or one letter
// or digit such as "w".

#include <optional>
#include <string>
#include <string_view>

namespace he {

// The code a key name stands for, or nothing when it names no key.
std::optional<int> key_code(std::string_view name);
// Whether scripts can ever see this code (a named key, a letter or a digit).
bool is_known_key(int code);
// The name of a code, the reverse of key_code; a number for unknown codes.
std::string key_name(int code);

}  // namespace he
