#pragma once
// Interpolation of angles in degrees along the shorter arc. The result is
// not wrapped into 0..360, so a caller can keep turning past a full turn.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class CircularLerp : public SceneScript {
public:
    static void describe(ClassBuilder<CircularLerp>&) {}

    // From `start` (value 0) to `end` (value 1) the short way round.
    static float Clerp(float start, float end, float value);
};

}  // namespace he
