#pragma once
// Ogg Vorbis files, decoded whole through stb_vorbis. The decoder trusts its
// input, so the Ogg pages are checked first (structure and checksum of every
// page), and the decoded length is bounded before anything is decoded.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/audio/audio_clip.h"

namespace he {

// The most sample frames (per channel) one clip may decode to: ten minutes at 48 kHz.
inline constexpr uint64_t kMaxOggFrames = 48000ull * 600;

// Decodes the bytes of an Ogg Vorbis file into `out`; false with `error` set when it cannot.
bool read_ogg(std::string_view bytes, AudioClip& out, std::string& error);

}  // namespace he
