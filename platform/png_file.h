#pragma once
// Pixels to and from PNG files with stb_image_write and stb_image.

#include <string>

#include "platform/framebuffer.h"

namespace he {

// Writes the pixels (first row at the top); false with the reason in `error`.
bool write_png(const Pixels& pixels, const std::string& path, std::string& error);
// Reads a PNG back as RGBA; an empty result with the reason in `error` when it cannot.
Pixels read_png(const std::string& path, std::string& error);

}  // namespace he
