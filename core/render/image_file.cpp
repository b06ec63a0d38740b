#include "core/render/image_file.h"

#include <cstring>
#include <vector>

#include <stb_image.h>

namespace he {

std::shared_ptr<Texture2D> read_image_file(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unreadable";
        return nullptr;
    }
    auto texture = Texture2D::create(w, h, TextureFormat::RGBA8, true);
    // Files store the top row first; our arrays start at the bottom. Flipping
    // here, rather than through the library's global flag, keeps other users of it unaffected.
    std::vector<Color8> pixels(static_cast<size_t>(w) * h);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(h - 1 - y) * w], data + static_cast<size_t>(y) * row, row);
    stbi_image_free(data);
    texture->set_pixels(pixels);
    texture->set_name(path);
    texture->apply(true);
    return texture;
}

}  // namespace he
