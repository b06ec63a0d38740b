#include "core/audio/ogg_reader.h"

#include <cstdlib>

// libstb carries the decoder itself; we only want its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace he {

bool read_ogg_file(const std::string& path, AudioClip& out, std::string& error) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        std::free(samples);
        error = "not an Ogg Vorbis file, or a damaged one";
        return false;
    }
    if (channels != 1 && channels != 2) {
        std::free(samples);
        error = std::to_string(channels) + " channels; only mono and stereo are played";
        return false;
    }
    out.channels = channels;
    out.sample_rate = rate;
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    return true;
}

}  // namespace he
