// glTF files, text or binary (told apart by the binary magic); no external buffer is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/gltf_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)he::parse_gltf_mesh(bytes, size >= 4 && std::memcmp(data, "glTF", 4) == 0, "");
    return 0;
}
