#pragma once
// A decoded sound: 16-bit samples, interleaved when there are two channels.
// Every file format is decoded into this one form, so the devices only ever
// see one kind of data.

#include <cstdint>
#include <string>
#include <vector>

namespace he {

struct AudioClip {
    std::string path;       // the file it was read from
    int channels = 1;       // 1 or 2
    int sample_rate = 44100;
    std::vector<int16_t> samples;

    // Sample frames (one sample per channel each).
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Seconds of one pass.
    float length() const { return sample_rate > 0 ? static_cast<float>(frames()) / static_cast<float>(sample_rate) : 0.0f; }
};

}  // namespace he
