#pragma once
// The look of the whole game, the same in every scene: a dark blue night
// sky, an ambient floor that keeps unlit rooms dark but readable (shapes and
// doorways show; the flashlight and the lamps bring out colour and detail),
// and fog the colour of the sky so the far end of a corridor dissolves into it.

#include "core/color.h"

namespace he {

struct RenderSettings {
    ColorF clear_color{0.1f, 0.105f, 0.14f, 1.0f};   // the sky, behind everything
    ColorF ambient{0.26f, 0.26f, 0.3f, 1.0f};         // light every surface gets without a lamp
    ColorF fog_color{0.1f, 0.105f, 0.14f, 1.0f};      // what distance fades into
    float fog_density = 0.05f;                        // per metre; visibility is exp(-(density * distance)^2)
    float exposure = 1.0f;                            // scales the light before it rolls off towards white
};

}  // namespace he
