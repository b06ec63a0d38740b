#pragma once
// Ogg Vorbis files, decoded whole through stb_vorbis. The decoder trusts its
// input, so the Ogg pages are checked first (structure and checksum of every
// page), and the decoded length is bounded before anything is decoded.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/audio/audio_clip.h"
#include "core/result.h"

namespace he {

// The most sample frames (per channel) one clip may decode to: ten minutes at 48 kHz.
inline constexpr uint64_t kMaxOggFrames = 48000ull * 600;

// Decodes the bytes of an Ogg Vorbis file into a clip (without a path), or says why it cannot.
Result<AudioClip> read_ogg(std::string_view bytes);

}  // namespace he
