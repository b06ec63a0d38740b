#include "core/random.h"

#include <algorithm>

namespace he {

Random::Random(uint32_t seed) : engine_(seed) {}

void Random::seed(uint32_t seed) { engine_.seed(seed); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The span fits 32 bits even for the widest int range.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    constexpr uint64_t kWords = uint64_t{1} << 32;
    // Words at or above the last whole multiple of span would favour the low
    // results; drawing again removes that bias.
    const uint64_t limit = kWords - kWords % span;
    uint64_t word = 0;
    do {
        word = engine_();
    } while (word >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(word % span));
}

float Random::range(float lo, float hi) {
    const double t = value();
    // Blending in double keeps hi - lo from overflowing for huge ranges.
    const double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
    const float f = static_cast<float>(v);
    return std::clamp(f, std::min(lo, hi), std::max(lo, hi));
}

float Random::value() {
    // Dividing by the largest word (not 2^32) lets both 0 and 1 come out.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

}  // namespace he
