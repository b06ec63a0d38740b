#pragma once
// Pictures read from files (PNG, JPEG, TGA, BMP and the other formats the
// image library knows) into textures with row 0 at the bottom. The file must
// be a regular file within the image size limit, and its width and height are
// read from the header and bounded before a pixel is decoded.

#include <memory>
#include <string>
#include <string_view>

#include "core/render/texture2d.h"
#include "core/result.h"

namespace he {

// The widest and tallest picture a file may hold.
inline constexpr int kMaxImageSide = 8192;

// The PNG picture in the file as an RGBA8 texture with its reduced-size levels built,
// named by `path`, or why the file cannot be read.
Result<std::shared_ptr<Texture2D>> read_image_file(const std::string& path);

// The same from a file's bytes.
Result<std::shared_ptr<Texture2D>> decode_image(std::string_view bytes, const std::string& name);

}  // namespace he
