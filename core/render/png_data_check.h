#pragma once
// The image library inflates a PNG's pixel data for as long as the stream
// asks, and a damaged stream of a few hundred bytes can ask it for
// gigabytes. Before the library sees a PNG, its data is inflated here into
// counted against the size its header gives, so such a file is a problem
// instead of an exhausted memory. Pictures of other formats are not read
// at all (core/render/image_file.h).

#include <string>
#include <string_view>

namespace he {

// "" when `bytes` is not a PNG or its pixel data inflates within the size its
// header gives; otherwise what is wrong. Call it once the header's width and
// height are known to be bounded: the work is in proportion to them.
std::string check_png_data(std::string_view bytes);

// Whether `bytes` start as a PNG does.
bool is_png(std::string_view bytes);

}  // namespace he
