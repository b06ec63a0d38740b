/*
 * Turns the bytes of an Ogg Vorbis file into 16-bit interleaved samples in three stages, each of
 * which may refuse the file. First the whole input is walked page by page and every checksum is
 * compared. Then the decoder is opened and its channel count, sample rate and length are held
 * against limits, before memory for the samples is taken. Last, the samples are pulled in a loop
 * and the clip is cut to what really arrived.
 */
#include "core/audio/ogg_reader.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

// libstb carries the decoder itself; we only want its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace he {

namespace {
// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, no final xor.
uint32_t ogg_crc(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            // Works from the top bit down, to match the unreflected polynomial. For i = 1 the bit
            // reaches the top after seven shifts and the eighth brings in the polynomial, so t[1]
            // is 0x04C11DB7.
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Every byte must belong to a whole page with its capture pattern, version 0
// and a matching checksum, so a damaged or cut file is refused before the
// decoder, which trusts what it reads, ever sees it.
Result<void> pages_intact(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::vector<uint8_t> page;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t left = bytes.size() - at;
        // 27 bytes is the fixed part of a page header; testing it first keeps the reads at offsets
        // 4 and 26 inside the input.
        if (left < 27 || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) {
            return failure("damaged Ogg page at byte " + std::to_string(at));
        }
        const size_t segments = data[at + 26];
        size_t length = 27 + segments;
        if (left < length) return failure("Ogg page cut short at byte " + std::to_string(at));
        // The segment table gives the size of each piece of the body. Two segments of 255 and 10
        // bytes make a page of 27 + 2 + 265 = 294 bytes.
        for (size_t s = 0; s < segments; ++s) length += data[at + 27 + s];
        if (left < length) return failure("Ogg page cut short at byte " + std::to_string(at));
        page.assign(data + at, data + at + length);
        uint32_t stored = 0;
        for (size_t k = 0; k < 4; ++k) stored |= static_cast<uint32_t>(page[22 + k]) << (8 * k);
        // The checksum is defined over the page with its own four bytes set to zero, so they are
        // read out first and then blanked. This is done on a copy, which leaves the caller's bytes
        // as they were.
        std::memset(page.data() + 22, 0, 4);
        if (ogg_crc(page.data(), page.size()) != stored) {
            return failure("damaged Ogg page at byte " + std::to_string(at) + " (checksum)");
        }
        at += length;
    }
    if (at == 0) return failure("an empty file");
    return {};
}
}  // namespace

Result<AudioClip> read_ogg(std::string_view bytes) {
    if (auto intact = pages_intact(bytes); !intact) return intact.problem();
    int open_error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                           &open_error, nullptr);
    if (!v) return failure("not an Ogg Vorbis file, or a damaged one");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const uint64_t frames = stb_vorbis_stream_length_in_samples(v);
    // The reason is collected rather than returned at once, so that one place closes the decoder
    // for every refusal.
    std::string refused;
    if (info.channels != 1 && info.channels != 2)
        refused = std::to_string(info.channels) + " channels; only mono and stereo are played";
    else if (info.sample_rate < 1000 || info.sample_rate > 192000)
        refused = "a sample rate of " + std::to_string(info.sample_rate) + " Hz; 1000 to 192000 are played";
    else if (frames == 0 || frames > kMaxOggFrames)
        refused = "a length of " + std::to_string(frames) + " samples; from 1 to " + std::to_string(kMaxOggFrames) + " are played";
    if (!refused.empty()) {
        stb_vorbis_close(v);
        return failure(std::move(refused));
    }
    const auto channels = static_cast<size_t>(info.channels);
    AudioClip out;
    out.samples.assign(static_cast<size_t>(frames) * channels, 0);
    size_t done = 0;
    while (done < frames) {
        // The decoder takes the room left as a count of shorts over all channels but returns
        // frames per channel, so done counts frames. The length limit keeps the count within an
        // int: at most 28,800,000 * 2.
        const int got = stb_vorbis_get_samples_short_interleaved(v, info.channels, out.samples.data() + done * channels,
                                                                 static_cast<int>((frames - done) * channels));
        // The stream may end before its stated length; without this the loop would never finish.
        // The resize below then drops the unfilled tail.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    stb_vorbis_close(v);
    if (done == 0) return failure("not an Ogg Vorbis file, or a damaged one");
    out.samples.resize(done * channels);
    out.channels = info.channels;
    out.sample_rate = static_cast<int>(info.sample_rate);
    return out;
}

}  // namespace he
