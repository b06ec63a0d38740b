// A PNG whose pixel data inflates past what its header gives is refused
// before the image library runs its inflater on it (which would grow its
// output for as long as a damaged stream asks).

#include <gmock/gmock.h>

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/render/image_file.h"
#include "core/render/png_data_check.h"

namespace he {
namespace {

using ::testing::HasSubstr;

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put32(std::string& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A 4 x 4 RGBA PNG (4 rows of a filter byte and 16 bytes) whose pixel data is `raw`
// compressed, less the last `cut` bytes of the compressed stream.
std::string png_4x4_with(const std::string& raw, size_t cut = 0) {
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, 4);
    put32(header, 4);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(size - cut);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

TEST(PngDataCheck, PixelDataPastTheHeadersSizeIsRefusedAndDataThatFitsIsDecoded) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // "" for a picture that decodes
    };
    const Case cases[] = {
        {"four rows as the header gives", png_4x4_with(std::string(4 * 17, '\0')), ""},
        {"a thousand rows more than it gives", png_4x4_with(std::string(1000 * 17, '\0')), "inflates past the 68 bytes its header gives"},
        {"a damaged stream found by the fuzzer", file_bytes(std::string(HE_TEST_DATA) + "/core/render/fixtures/png_inflates_past_its_data.png"),
         "pixel data"},
        {"a stream cut short", png_4x4_with(std::string(4 * 17, '\x55'), 6), "stops before its stream ends"},
        {"not a PNG at all", "GIF89a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        const std::string problem = check_png_data(c.bytes);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_THAT(problem, HasSubstr(c.problem));
            const auto decoded = decode_image(c.bytes, "damaged.png");
            EXPECT_FALSE(decoded);
            EXPECT_THAT(decoded.error(), HasSubstr(c.problem));
        }
    }
    auto picture = decode_image(png_4x4_with(std::string(4 * 17, '\0')), "fits.png");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ((*picture)->width(), 4);
}

// The image library would read other formats too; a fuzzed TGA of 18 bytes,
// a header alone naming 5,714 x 4,612 pixels, had it make them all up.
TEST(PngDataCheck, PicturesOtherThanPngAreRefusedBeforeDecoding) {
    const std::string inputs[] = {
        file_bytes(std::string(HE_TEST_DATA) + "/core/render/fixtures/tga_header_naming_26_million_pixels.tga"),
        "GIF89a\x01\x00\x01\x00",
        "",
    };
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        const auto decoded = decode_image(bytes, "picture.tga");
        EXPECT_FALSE(decoded);
        EXPECT_THAT(decoded.error(), HasSubstr("not a PNG picture"));
    }
}

}  // namespace
}  // namespace he
