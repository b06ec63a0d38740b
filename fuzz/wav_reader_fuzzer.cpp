// WAV files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/audio/wav_reader.h"

// Copies the input into a vector of its own; zero bytes give an empty one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)he::read_wav(std::vector<uint8_t>(data, data + size));
    return 0;
}
