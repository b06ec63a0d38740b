#pragma once
// Builds small WAV files in memory, so the sound tests need no binary fixtures.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace he::testing {

struct WavLayout {
    uint16_t format = 1;  // 1 integer PCM, 3 float, 0xFFFE extensible
    uint16_t sub_format = 1;  // for extensible: the tag the sub-format GUID starts with
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    std::vector<uint8_t> data;       // sample bytes as stored
    bool extra_chunk = false;        // an odd-sized chunk before the data, to test padding
    bool data_before_format = false;
    uint32_t data_size_override = 0; // a larger size than the bytes, as streaming writers leave it
};

inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put_tag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

inline std::vector<uint8_t> wav_bytes(const WavLayout& s) {
    std::vector<uint8_t> fmt, data, out;
    put_tag(fmt, "fmt ");
    bool ext = s.format == 0xFFFE;
    put32(fmt, ext ? 40 : 16);
    put16(fmt, s.format);
    put16(fmt, s.channels);
    put32(fmt, s.rate);
    put32(fmt, s.rate * s.channels * s.bits / 8);
    put16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8));
    put16(fmt, s.bits);
    if (ext) {
        put16(fmt, 22);
        put16(fmt, s.bits);
        put32(fmt, 0);
        put16(fmt, s.sub_format);  // the sub-format GUID starts with the format's tag
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    put_tag(data, "data");
    put32(data, s.data_size_override ? s.data_size_override : static_cast<uint32_t>(s.data.size()));
    data.insert(data.end(), s.data.begin(), s.data.end());
    if (s.data.size() % 2) data.push_back(0);

    put_tag(out, "RIFF");
    put32(out, 0);  // patched below
    put_tag(out, "WAVE");
    if (s.data_before_format) out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (s.extra_chunk) {
        put_tag(out, "LIST");
        put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    if (!s.data_before_format) out.insert(out.end(), data.begin(), data.end());
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

// 16-bit mono silence of `frames` frames.
inline std::vector<uint8_t> silence16(size_t frames) { return std::vector<uint8_t>(frames * 2, 0); }

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace he::testing
