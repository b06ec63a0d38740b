#include "core/render/png_data_check.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace he {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t be32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
           uint32_t(uint8_t(b[at + 3]));
}

// Samples per pixel of each PNG colour type; 0 for a type PNG does not have.
int samples_of(int colour_type) {
    switch (colour_type) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette index
        case 4: return 2;  // grey and alpha
        case 6: return 4;  // RGBA
        default: return 0;
    }
}

}  // namespace

bool is_png(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

std::string check_png_data(std::string_view bytes) {
    if (bytes.substr(0, kSignature.size()) != kSignature) return "";
    // The header chunk comes first: length 13, then width, height, bit depth, colour type, ..., interlace.
    if (bytes.size() < 33 || be32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return "a PNG without its header chunk";
    const uint64_t width = be32(bytes, 16), height = be32(bytes, 20);
    const int depth = uint8_t(bytes[24]), samples = samples_of(uint8_t(bytes[25]));
    if (samples == 0 || depth == 0) return "a PNG of an unknown colour type or bit depth";
    // One filter byte per row; an interlaced picture's seven passes add at most
    // a filter byte and a partly filled byte per row of each pass.
    const uint64_t row_bytes = (width * uint64_t(samples) * uint64_t(depth) + 7) / 8;
    uint64_t limit = height * (row_bytes + 1);
    if (bytes[28] != 0) limit += 7 * (height + 1) * 2;

    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "cannot start inflating the PNG's pixel data";
    // Inflated a piece at a time and only counted: a header may give far more
    // than a damaged stream holds, so nothing is allocated by its word.
    std::vector<unsigned char> scratch(64 * 1024);
    int status = Z_OK;
    for (size_t at = 8; at + 12 <= bytes.size() && status == Z_OK && z.total_out <= limit;) {
        const uint32_t length = be32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12) break;  // a cut chunk: the library reports it
        if (type == "IDAT") {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at + 8));
            z.avail_in = length;
            while (z.avail_in > 0 && status == Z_OK && z.total_out <= limit) {
                z.next_out = scratch.data();
                z.avail_out = static_cast<uInt>(scratch.size());
                status = inflate(&z, Z_NO_FLUSH);
            }
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR)
        return "the PNG's pixel data is damaged";
    if (produced > limit) return "the PNG's pixel data inflates past the " + std::to_string(limit) + " bytes its header gives";
    // The library reads a stream cut short as if zeros followed, for ever.
    if (status != Z_STREAM_END) return "the PNG's pixel data stops before its stream ends";
    return "";
}

}  // namespace he
