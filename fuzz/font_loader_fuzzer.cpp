// TrueType fonts: checked, and baked into the atlas when the check passes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/font_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)he::FontAtlas::from_bytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ttf");
    return 0;
}
