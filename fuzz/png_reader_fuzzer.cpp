// Pictures (PNG and the other formats the image library reads).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/render/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)he::decode_image(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png");
    return 0;
}
