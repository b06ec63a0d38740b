/*
 * Checks that sound files become 16-bit clips or are refused with a reason. WAV files are built in
 * memory from a layout that each test changes in one or two places, so a failure points to a
 * single property of the format. The clip cache is tested with files on disk, both fixtures and
 * ones written to a temporary directory, and it keeps failures as well as clips. The last test
 * loads sounds from the game's content through the same cache.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/audio/clip_cache.h"
#include "core/audio/wav_reader.h"
#include "wav_bytes.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using testing::WavLayout;
using testing::wav_bytes;

// Each case pairs a layout with the exact samples it must decode to. Channels stay interleaved, so
// a stereo list reads left, right, left, right.
TEST(WavReader, DecodesPcmOfEachKindTheGameShips) {
    struct Case {
        const char* name;
        WavLayout layout;
        int channels;
        std::vector<int16_t> samples;
    };
    WavLayout eight;
    eight.bits = 8;
    // 128 is the zero line, and each step is worth 256: 0 gives -32768 and 255 gives 127 * 256 =
    // 32512.
    eight.data = {0, 128, 255};  // unsigned: bottom, middle, top
    WavLayout stereo;
    stereo.channels = 2;
    // Low byte first: 01 00 is 1, FF FF is -1, 00 80 is -32768 and FF 7F is 32767.
    stereo.data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
    WavLayout extensible = stereo;
    extensible.format = 0xFFFE;
    WavLayout padded = eight;
    // RIFF chunks of odd size are followed by a pad byte that their size does not count. A reader
    // that ignores it looks for the next chunk one byte too early.
    padded.extra_chunk = true;
    WavLayout streamed = stereo;
    // Programs that write to a stream cannot go back to fill in the size. The reader has to take
    // the bytes that are there instead of trusting this number.
    streamed.data_size_override = 0xFFFFFFFF;
    WavLayout b24;
    b24.bits = 24;
    // The lowest byte of each sample is dropped without rounding, so FF 01 00 becomes 1 and not 2.
    b24.data = {0xFF, 0x01, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F};  // top bytes 0x0001, 0x8000, 0x7FFF
    WavLayout b32 = b24;
    b32.bits = 32;
    b32.data = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};  // -1 (top half 0xFFFF), the lowest value
    auto floats = [](std::initializer_list<float> values) {
        std::vector<uint8_t> bytes;
        for (float v : values) {
            uint32_t raw;
            // Copies the bit pattern; a cast would convert the number instead.
            std::memcpy(&raw, &v, 4);
            testing::put32(bytes, raw);
        }
        return bytes;
    };
    WavLayout f32;
    f32.format = 3;
    f32.bits = 32;
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and -1.0 gives
    // -32767. The values 2.5 and -7.0 are cut to the same limits.
    f32.data = floats({0.0f, 0.5f, -1.0f, 1.0f, 2.5f, -7.0f, std::nanf("")});
    WavLayout f32_stereo_ext = f32;
    f32_stereo_ext.format = 0xFFFE;
    // In an extensible header the main tag no longer tells the encoding. The sub format does, here
    // the same 3 that marks plain float above.
    f32_stereo_ext.sub_format = 3;
    f32_stereo_ext.channels = 2;
    f32_stereo_ext.data = floats({0.25f, -0.25f});
    WavLayout f64;
    f64.format = 3;
    f64.bits = 64;
    for (double v : {-0.5, 1.0}) {
        uint64_t raw;
        std::memcpy(&raw, &v, 8);
        // The low half goes first, as a WAV file stores its numbers low byte first.
        testing::put32(f64.data, static_cast<uint32_t>(raw));
        testing::put32(f64.data, static_cast<uint32_t>(raw >> 32));
    }
    const Case cases[] = {
        {"8-bit mono", eight, 1, {-32768, 0, 32512}},
        {"16-bit stereo", stereo, 2, {1, -1, -32768, 32767}},
        {"extensible", extensible, 2, {1, -1, -32768, 32767}},
        {"odd chunk padded", padded, 1, {-32768, 0, 32512}},
        {"size left open", streamed, 2, {1, -1, -32768, 32767}},
        {"24-bit keeps the top 16 bits", b24, 1, {1, -32768, 32767}},
        {"32-bit keeps the top 16 bits", b32, 1, {-1, -32768}},
        // Out-of-range floats are clamped and a NaN is silence, never a wrapped click.
        {"32-bit float", f32, 1, {0, 16384, -32767, 32767, 32767, -32767, 0}},
        {"extensible float stereo", f32_stereo_ext, 2, {8192, -8192}},
        {"64-bit float", f64, 1, {-16384, 32767}},
    };
    for (const Case& c : cases) {
        const Result<AudioClip> read = read_wav(wav_bytes(c.layout));
        ASSERT_TRUE(read) << c.name << ": " << read.error();
        const AudioClip& clip = *read;
        EXPECT_EQ(clip.channels, c.channels) << c.name;
        EXPECT_EQ(clip.sample_rate, 8000) << c.name;
        EXPECT_EQ(clip.samples, c.samples) << c.name;
    }
    WavLayout half_second;
    half_second.data = testing::silence16(4000);
    const Result<AudioClip> half = read_wav(wav_bytes(half_second));
    ASSERT_TRUE(half);
    // 4000 mono samples at 8000 per second.
    EXPECT_FLOAT_EQ(half->length(), 0.5f);
}

TEST(WavReader, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        WavLayout layout;
        const char* reason;
    };
    WavLayout adpcm;
    adpcm.format = 2;
    WavLayout f16;
    // Only the format is changed, so the sample size stays at 16 bits, which is not a float size
    // the reader takes.
    f16.format = 3;
    WavLayout b12;
    b12.bits = 12;
    WavLayout six;
    six.channels = 6;
    WavLayout early;
    early.data_before_format = true;
    for (const Case& c : {Case{adpcm, "compressed WAV (format 2)"}, Case{f16, "16-bit float"}, Case{b12, "12-bit integer"},
                          Case{six, "6 channels"},
                          Case{early, "before the format"}}) {
        const Result<AudioClip> read = read_wav(wav_bytes(c.layout));
        EXPECT_FALSE(read);
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    }
    // A valid RIFF start is not enough; the type after the size must be WAVE.
    EXPECT_FALSE(read_wav({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}));
    std::vector<uint8_t> no_data = wav_bytes(WavLayout{});
    // 12 bytes of RIFF header, then 8 of chunk header and 16 of format data. The cut falls right
    // before the next chunk.
    no_data.resize(12 + 24);  // header and format chunk only
    const Result<AudioClip> none = read_wav(no_data);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error(), "no sample data");
}

TEST(ClipCache, ReadsOggAndWavOnceAndRemembersFailures) {
    ClipCache cache;
    auto read = cache.load(std::string(HE_TEST_DATA) + "/core/audio/fixtures/tone_half_second.ogg");
    ASSERT_TRUE(read) << read.error();
    const std::shared_ptr<const AudioClip> ogg = *read;
    EXPECT_EQ(ogg->channels, 1);
    EXPECT_EQ(ogg->sample_rate, 8000);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
    // Compares pointers, not contents.
    EXPECT_EQ(*cache.load(ogg->path), ogg);  // the same decoded clip, not a second read

    const std::string dir = testing::unique_temp_dir();
    WavLayout tone;
    tone.data = testing::silence16(800);
    testing::write_file(dir + "/cache_tone.wav", wav_bytes(tone));
    testing::write_file(dir + "/cache_junk.ogg", {'n', 'o', 'p', 'e', 0, 1, 2});
    // Starts with the mark of an Ogg page, so it is taken for Ogg and fails as damaged. The junk
    // file above lacks the mark and is refused as an unknown kind.
    testing::write_file(dir + "/cache_broken.ogg", {'O', 'g', 'g', 'S', 0, 1, 2, 3});
    auto wav = cache.load(dir + "/cache_tone.wav");
    ASSERT_TRUE(wav) << wav.error();
    // 800 samples at 8000 per second.
    EXPECT_FLOAT_EQ((*wav)->length(), 0.1f);

    struct Case {
        std::string file;
        const char* reason;
    };
    for (const Case& c : {Case{"/nowhere.wav", "no such file"}, Case{"/cache_junk.ogg", "neither a WAV nor"},
                          Case{"/cache_broken.ogg", "damaged"}}) {
        const auto refused = cache.load(dir + c.file);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.error().find(c.reason), std::string::npos) << c.file << ": " << refused.error();
    }
    // Two clips and three refusals. The second load of the Ogg file added no entry.
    EXPECT_EQ(cache.size(), 5u);
}

}  // namespace
}  // namespace he

namespace he {
namespace {

// Damage must be found while reading the pages, so that a broken file is refused as a whole and
// does not come back as a shorter or noisy clip.
TEST(OggReading, DamagedOrCutFilesAreRefusedAndTheShippedOnesDecode) {
    ClipCache cache;
    const std::string fixtures = std::string(HE_TEST_DATA) + "/core/audio/fixtures/";
    for (const char* file : {"damaged_byte.ogg", "cut_short.ogg"}) {
        SCOPED_TRACE(file);
        const auto refused = cache.load(fixtures + file);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.error().find("Ogg page"), std::string::npos) << refused.error();
    }
    // Loads real content files, so a sound replaced by one the decoder cannot read fails here by
    // name.
    for (const char* file : {"blast.ogg", "chase.ogg", "cue_a.ogg", "cue_b.ogg", "cue_c.ogg", "kill.ogg", "kill2.ogg"}) {
        SCOPED_TRACE(file);
        auto clip = cache.load(std::string(HE_CONTENT_DIR) + "/sounds/" + file);
        ASSERT_TRUE(clip) << clip.error();
        // A lower limit is enough to catch a decode that succeeds but yields next to nothing.
        EXPECT_GT((*clip)->length(), 0.1f);
    }
}

}  // namespace
}  // namespace he
