// Input timelines as text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/input_timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new list for each input, so problems reported for one never reach the next.
    he::Problems problems;
    he::InputTimeline::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", problems);
    return 0;
}
