/*
 * Blends two angles, going through 360 when they lie over 180 degrees apart.
 */
#include "scenery/circular_lerp.h"

namespace he {

float CircularLerp::Clerp(float start, float end, float value) {
    const float d = end - start;
    // From 350 to 10 at 0.5: (10 + 10) * 0.5 + 350 = 360.
    if (d < -180.0f) return ((360.0f - start) + end) * value + start;
    if (d > 180.0f) return start - ((360.0f - end) + start) * value;
    return d * value + start;
}

HE_REGISTER_SCRIPT(CircularLerp);

}  // namespace he
