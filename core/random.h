#pragma once
// The host's one seedable random generator. The mapping from the engine's
// 32-bit words to numbers is our own, not the standard distributions (whose
// output differs between standard libraries), so a seed replays the same run
// on every machine. The engine is the 32-bit Mersenne Twister, written here
// so that every script including the host does not also read <random>.

#include <cstddef>
#include <cstdint>

namespace he {

class Random {
public:
    // Generator started from the seed.
    explicit Random(uint32_t seed = 0);

    // Restarts the sequence from the seed.
    void seed(uint32_t seed);

    // Uniform integer in [lo, hi), unbiased; lo when hi <= lo (and then draws nothing).
    int range(int lo, int hi);

    // Uniform float between lo and hi, both ends included (either order).
    float range(float lo, float hi);

    // Uniform float in [0, 1], both ends included.
    float value();

private:
    static constexpr size_t kStateWords = 624;
    // The engine's next 32-bit word.
    uint32_t next_word();

    uint32_t state_[kStateWords];
    size_t index_ = kStateWords;
};

}  // namespace he
