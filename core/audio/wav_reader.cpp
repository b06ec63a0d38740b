#include "core/audio/wav_reader.h"

#include <cstring>

namespace he {

namespace {
uint32_t u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
}  // namespace

bool read_wav(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool have_format = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint32_t length = u32(chunk + 4);
        size_t body = at + 8;
        // Writers that stream often leave the size of the last chunk too large: take what is there.
        size_t available = size - body < length ? size - body : length;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                error = "format chunk too short";
                return false;
            }
            uint16_t format = u16(data + body);
            channels = u16(data + body + 2);
            rate = u32(data + body + 4);
            bits = u16(data + body + 14);
            if (format == kFormatExtensible && available >= 26) format = u16(data + body + 24);  // the sub-format's tag
            if (format != kFormatPcm) {
                error = "compressed WAV (format " + std::to_string(format) + "); only integer PCM is read";
                return false;
            }
            if (bits != 8 && bits != 16) {
                error = std::to_string(bits) + "-bit samples; only 8 and 16 bits are read";
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels; only mono and stereo are read";
                return false;
            }
            if (rate == 0) {
                error = "sample rate of 0";
                return false;
            }
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) {
                error = "sample data before the format chunk";
                return false;
            }
            size_t frame_bytes = static_cast<size_t>(channels) * (bits / 8);
            size_t count = (available / frame_bytes) * channels;
            AudioClip clip;
            clip.channels = channels;
            clip.sample_rate = static_cast<int>(rate);
            clip.samples.resize(count);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < count; ++i)
                clip.samples[i] = bits == 8 ? static_cast<int16_t>((static_cast<int>(s[i]) - 128) * 256)  // 8-bit is unsigned
                                            : static_cast<int16_t>(u16(s + 2 * i));
            clip.path = std::move(out.path);
            out = std::move(clip);
            return true;
        }
        at = body + length + (length & 1u);  // chunks are padded to an even size
    }
    error = have_format ? "no sample data" : "no format chunk";
    return false;
}

}  // namespace he
