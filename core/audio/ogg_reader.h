#pragma once
// Ogg Vorbis files, decoded whole through stb_vorbis.

#include <string>

#include "core/audio/audio_clip.h"

namespace he {

// Decodes the file into `out`; false with `error` set when it cannot.
bool read_ogg_file(const std::string& path, AudioClip& out, std::string& error);

}  // namespace he
