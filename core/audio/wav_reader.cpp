/*
 * Walks the chunks of a RIFF/WAVE file and converts the first data chunk to 16-bit samples. The
 * format chunk must come earlier, because its sample kind, channel count and rate decide how the
 * data is cut up. Every check on those values is made as the format chunk is read, so the
 * conversion loop can rely on them. Chunks of other kinds are stepped over. The size in the RIFF
 * header is not consulted; the real number of bytes sets the limits.
 */
#include "core/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace he {

namespace {
// Little-endian whatever the machine's own order: 44 AC 00 00 reads as 0xAC44, or 44100. The top
// byte is widened first because shifting it as an int could run into the sign bit.
uint32_t u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Says only that the real tag stands further on in the format chunk; read_wav swaps it in before
// asking refusal().
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Why a sample kind is refused, or empty when it is read.
std::string refusal(uint16_t format, uint16_t bits) {
    if (format == kFormatPcm) {
        if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return {};
        return std::to_string(bits) + "-bit integer samples; 8, 16, 24 and 32 bits are read";
    }
    if (format == kFormatFloat) {
        if (bits == 32 || bits == 64) return {};
        return std::to_string(bits) + "-bit float samples; 32 and 64 bits are read";
    }
    return "compressed WAV (format " + std::to_string(format) + "); only integer and float PCM are read";
}

// Every kind is brought to the clip's 16 bits: integers keep their top 16 bits,
// floats are clamped to -1..1 (a NaN is silence) and scaled to the 16-bit range.
int16_t sample16(const uint8_t* s, uint16_t format, uint16_t bits) {
    if (format == kFormatFloat) {
        double v = 0.0;
        if (bits == 32) {
            float f;
            const uint32_t raw = u32(s);
            std::memcpy(&f, &raw, 4);
            v = f;
        } else {
            const uint64_t raw = u32(s) | (static_cast<uint64_t>(u32(s + 4)) << 32);
            std::memcpy(&v, &raw, 8);
        }
        // Only a NaN differs from itself. It has to go before the clamp, which would let it
        // through to a rounding with no defined result.
        if (!(v == v)) return 0;
        v = std::clamp(v, -1.0, 1.0);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        return static_cast<int16_t>(std::lround(v * 32767.0));
    }
    switch (bits) {
        // The middle value 128 becomes 0, while 0 becomes -32768 and 255 becomes 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(s[0]) - 128) * 256);  // 8-bit is unsigned
        case 16: return static_cast<int16_t>(u16(s));
        // The lowest byte comes first, so starting one byte in (two for 32 bits) leaves the top 16
        // bits.
        case 24: return static_cast<int16_t>(u16(s + 1));
        default: return static_cast<int16_t>(u16(s + 2));
    }
}
}  // namespace

Result<AudioClip> read_wav(const std::vector<uint8_t>& bytes) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return failure("not a RIFF/WAVE file");
    }
    bool have_format = false;
    uint16_t channels = 0, bits = 0, sample_format = kFormatPcm;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint32_t length = u32(chunk + 4);
        size_t body = at + 8;
        // Writers that stream often leave the size of the last chunk too large: take what is there.
        size_t available = size - body < length ? size - body : length;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return failure("format chunk too short");
            uint16_t format = u16(data + body);
            channels = u16(data + body + 2);
            rate = u32(data + body + 4);
            bits = u16(data + body + 14);
            // The sub-format's tag occupies bytes 24 and 25, hence the 26. A shorter chunk keeps
            // the extensible tag and is refused on the next line.
            if (format == kFormatExtensible && available >= 26) format = u16(data + body + 24);  // the sub-format's tag
            // Passing this also means bits is 8 or more and a multiple of 8, so the division by
            // the frame size below cannot be by zero.
            if (std::string why = refusal(format, bits); !why.empty()) return failure(std::move(why));
            sample_format = format;
            if (channels != 1 && channels != 2) {
                return failure(std::to_string(channels) + " channels; only mono and stereo are read");
            }
            if (rate == 0) return failure("sample rate of 0");
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) return failure("sample data before the format chunk");
            const size_t sample_bytes = bits / 8;
            // Rounds down to whole frames, so the channels stay paired. For 16-bit stereo, 10
            // bytes hold 10 / 4 = 2 frames, or 4 samples, and the last 2 bytes are dropped.
            const size_t count = (available / (channels * sample_bytes)) * channels;
            AudioClip clip;
            clip.channels = channels;
            clip.sample_rate = static_cast<int>(rate);
            clip.samples.resize(count);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < count; ++i) clip.samples[i] = sample16(s + i * sample_bytes, sample_format, bits);
            return clip;
        }
        // Steps by the stated length, not the available one: a chunk of 5 bytes takes up 6. A
        // length that runs past the end simply ends the loop.
        at = body + length + (length & 1u);  // chunks are padded to an even size
    }
    return failure(have_format ? "no sample data" : "no format chunk");
}

}  // namespace he
