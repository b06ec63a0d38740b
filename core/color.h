#pragma once
// Colours with float channels in 0..1 and with 8-bit channels, and the exact
// conversions between them that textures and UI images rely on.

#include <cstdint>

namespace he {

// Colour with float channels; 0..1 is the displayable range.
struct ColorF {
    float r = 0, g = 0, b = 0, a = 1;
    // Channel-wise exact equality.
    friend bool operator==(const ColorF&, const ColorF&) = default;
};

// Colour with 8-bit channels, as stored in texture pixels.
struct Color8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    // Channel-wise equality.
    friend bool operator==(const Color8&, const Color8&) = default;
};

// Each channel divided by 255.
ColorF to_colorf(Color8 c);

// Each channel clamped to 0..1, times 255 in float, rounded to nearest with
// exact halves going to the even value; NaN counts as 0.
Color8 to_color8(ColorF c);

}  // namespace he
