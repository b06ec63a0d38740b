#pragma once
// A small RIFF/WAVE reader: integer PCM of 8, 16, 24 or 32 bits and float PCM
// of 32 or 64 bits, mono or stereo, all brought to the clip's 16 bits.
// Anything else is refused with a reason rather than guessed at.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"

namespace he {

// Decodes WAV bytes into `out`; false with `error` set when they are not a WAV this reader takes.
bool read_wav(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error);

}  // namespace he
