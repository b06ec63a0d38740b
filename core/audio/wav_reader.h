#pragma once
// A small RIFF/WAVE reader: integer PCM of 8, 16, 24 or 32 bits and float PCM
// of 32 or 64 bits, mono or stereo, all brought to the clip's 16 bits.
// Anything else is refused with a reason rather than guessed at.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/result.h"

namespace he {

// Decodes WAV bytes into a clip (without a path), or says why they are not a WAV this reader takes.
Result<AudioClip> read_wav(const std::vector<uint8_t>& bytes);

}  // namespace he
