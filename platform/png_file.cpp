/*
 * Carries Pixels to and from image files through stb, four bytes a pixel, and returns failures as
 * a Result.
 */
#include "platform/png_file.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace he {

Result<void> write_png(const Pixels& pixels, const std::string& path) {
    if (pixels.width <= 0 || pixels.height <= 0) return failure("nothing was drawn");
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.data.data(), pixels.width * 4)) {
        return failure("cannot write '" + path + "'");
    }
    return {};
}

Result<Pixels> read_png(const std::string& path) {
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return failure(std::string("cannot read '") + path + "': " + stbi_failure_reason(), path);
    // One element holds a whole pixel, so this counts pixels while the copy below counts bytes: a
    // 2 x 3 picture takes 6 elements and 24 bytes.
    p.data.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    std::memcpy(p.data.data(), data, p.data.size() * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace he
