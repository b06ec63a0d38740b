#pragma once
// The look of the whole game, the same in every scene: a near-black night
// sky, a dark ambient floor so unlit corners stay barely readable, and fog
// the colour of the sky so the far end of a corridor dissolves into it.

#include "core/color.h"

namespace he {

struct RenderSettings {
    ColorF clear_color{0.02f, 0.022f, 0.035f, 1.0f};  // the sky, behind everything
    ColorF ambient{0.05f, 0.05f, 0.065f, 1.0f};       // light every surface gets without a lamp
    ColorF fog_color{0.02f, 0.022f, 0.035f, 1.0f};    // what distance fades into
    float fog_density = 0.06f;                        // per metre; visibility is exp(-(density * distance)^2)
};

}  // namespace he
