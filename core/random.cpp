#include "core/random.h"

#include <algorithm>

namespace he {

Random::Random(uint32_t seed) { this->seed(seed); }

void Random::seed(uint32_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kStateWords; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    index_ = kStateWords;
}

uint32_t Random::next_word() {
    constexpr size_t kShift = 397;
    if (index_ >= kStateWords) {
        // Regenerates the whole state at once, as the twister is defined.
        for (size_t i = 0; i < kStateWords; ++i) {
            const uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kStateWords] & 0x7fffffffu);
            state_[i] = state_[(i + kShift) % kStateWords] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        index_ = 0;
    }
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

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
        word = next_word();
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
    return static_cast<float>(static_cast<double>(next_word()) / 4294967295.0);
}

}  // namespace he
