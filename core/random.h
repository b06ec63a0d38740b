#pragma once
// The host's one seedable random generator. The mapping from the engine's
// 32-bit words to numbers is our own, not the standard distributions (whose
// output differs between standard libraries), so a seed replays the same run
// on every machine.

#include <cstdint>
#include <random>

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
    std::mt19937 engine_;
};

}  // namespace he
