#include "core/color.h"

#include <cmath>

namespace he {

namespace {

// Ties go to even by an explicit rule rather than through the floating-point
// rounding mode, which some library or driver might have changed.
uint8_t to_channel8(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    const float scaled = v * 255.0f;
    const float low = std::floor(scaled);
    const float rest = scaled - low;  // exact: scaled < 256
    int n = static_cast<int>(low);
    if (rest > 0.5f || (rest == 0.5f && n % 2 == 1)) ++n;
    return static_cast<uint8_t>(n);
}

float to_channelf(uint8_t v) { return static_cast<float>(v) / 255.0f; }

}  // namespace

ColorF to_colorf(Color8 c) {
    return {to_channelf(c.r), to_channelf(c.g), to_channelf(c.b), to_channelf(c.a)};
}

Color8 to_color8(ColorF c) {
    return {to_channel8(c.r), to_channel8(c.g), to_channel8(c.b), to_channel8(c.a)};
}

}  // namespace he
