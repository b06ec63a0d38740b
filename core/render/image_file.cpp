#include "core/render/image_file.h"

#include <cstring>
#include <optional>
#include <vector>

#include <stb_image.h>

#include "core/content_file.h"
#include "core/render/png_data_check.h"

namespace he {

Result<std::shared_ptr<Texture2D>> read_image_file(const std::string& path) {
    Result<std::string> bytes = read_regular_file(path, FileLimits::kImage);
    if (!bytes) return bytes.problem();
    return decode_image(*bytes, path);
}

Result<std::shared_ptr<Texture2D>> decode_image(std::string_view bytes, const std::string& name) {
    const auto* data_in = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    // Pictures are PNG only. The library reads other formats too, but some of
    // them (a TGA, say) are a header alone that names millions of pixels and
    // has the library make them up: 18 bytes took seconds and 100 MB.
    if (!is_png(bytes)) return failure("not a PNG picture (pictures are read as PNG only)");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data_in, size, &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        return failure(reason ? reason : "unreadable");
    }
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
        return failure("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                       std::to_string(kMaxImageSide) + " on each side are read");
    }
    if (std::string problem = check_png_data(bytes); !problem.empty()) return failure(std::move(problem));
    stbi_uc* data = stbi_load_from_memory(data_in, size, &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        return failure(reason ? reason : "unreadable");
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
    texture->set_name(name);
    texture->apply(true);
    return texture;
}

}  // namespace he
