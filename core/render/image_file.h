#pragma once
// Pictures read from files (PNG, JPEG, TGA, BMP and the other formats the
// image library knows) into textures with row 0 at the bottom.

#include <memory>
#include <string>

#include "core/render/texture2d.h"

namespace he {

// The picture in the file as an RGBA8 texture with its reduced-size levels built,
// named by `path`; null with the reason in `error` when the file cannot be read.
std::shared_ptr<Texture2D> read_image_file(const std::string& path, std::string& error);

}  // namespace he
