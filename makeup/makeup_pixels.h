#pragma once
// The two pixel passes of the face compositor, on whole RGBA8 arrays with
// row 0 at the bottom. Both follow the float rule exactly (bytes to 0..1 by
// dividing by 255, the arithmetic in float, back to bytes with halves to
// even) but are laid out to run at the speed of an integer pass: the tint
// through one table per channel, the layer blend a pixel at a time in SIMD
// lanes where the machine has them, solid pixels through one exact table.

#include <span>
#include <vector>

#include "core/color.h"

namespace he::makeup {

// A picture's pixels and size, as the passes read them.
struct PixelView {
    std::span<const Color8> pixels;
    int width = 0;
    int height = 0;
};

// The base with every pixel whose mask pixel has a non-zero green byte
// multiplied by `tint` channel by channel, alpha included. Mask pixels past
// the end of `mask` count as unmarked.
std::vector<Color8> tint_skin(std::span<const Color8> base, std::span<const Color8> mask, ColorF tint);

// Lays `layer` over `face` (width x height) with its bottom-left corner at
// (x0, y0): every layer pixel with alpha above 0 moves each face channel t
// towards the layer's s by the layer's alpha a, t + (s - t) * a. The parts
// of the layer outside the face are dropped, so nothing outside either
// picture is read or written.
void lay_layer(std::span<Color8> face, int width, int height, const PixelView& layer, int x0, int y0);

// One channel of the blend by the float rule, written plainly; the
// reference the fast pass is held to.
uint8_t blend_channel(uint8_t t, uint8_t s, uint8_t a);

}  // namespace he::makeup
