#include "platform/png_file.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace he {

bool write_png(const Pixels& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.data.data(), pixels.width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

Pixels read_png(const std::string& path, std::string& error) {
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        error = std::string("cannot read '") + path + "': " + stbi_failure_reason();
        p.width = p.height = 0;
        return p;
    }
    p.data.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    std::memcpy(p.data.data(), data, p.data.size() * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace he
