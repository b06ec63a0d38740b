#pragma once
// Pixels to and from PNG files with stb_image_write and stb_image.

#include <string>

#include "core/result.h"
#include "platform/framebuffer.h"

namespace he {

// Writes the pixels (first row at the top), or says why it cannot.
Result<void> write_png(const Pixels& pixels, const std::string& path);
// Reads a PNG back as RGBA, or says why it cannot.
Result<Pixels> read_png(const std::string& path);

}  // namespace he
