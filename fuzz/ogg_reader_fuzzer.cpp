// Ogg Vorbis files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/audio/ogg_reader.h"

// Reads the bytes in place through a view, without copying, and discards the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)he::read_ogg(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
