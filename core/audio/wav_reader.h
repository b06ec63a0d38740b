#pragma once
// A small RIFF/WAVE reader for the sounds we ship: integer PCM, 8 or 16 bits,
// mono or stereo. Anything else is refused with a reason rather than guessed at.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"

namespace he {

// Decodes WAV bytes into `out`; false with `error` set when they are not a WAV this reader takes.
bool read_wav(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error);

}  // namespace he
