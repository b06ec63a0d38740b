#pragma once
// "Did you mean ...?" for authors who misspell a class, field or layer name.

#include <string>
#include <string_view>
#include <vector>

namespace he {

// The candidate closest to `word` (ignoring case), or empty when none is close
// enough to be a likely misspelling.
std::string closest_name(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean 'x'?)" for the closest candidate, or empty.
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace he
