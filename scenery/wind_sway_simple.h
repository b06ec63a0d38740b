#pragma once
// Sways an object about its X and Z axes like a tree in the wind; each
// object draws its own speed so a row of trees does not move in step.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class WindSwaySimple : public SceneScript {
public:
    float windIntensity = 3;           // sway amplitude, degrees
    float swayFrequency = 1;           // sway speed
    Vec3 direction{1, 0, 1};           // kept for scenes; the sway always drives X and Z
    float seed = 0;                    // per-object speed factor, drawn on the first frame
    Vec3 initialEulerAngles{0.0f};     // starting world angles; only Y is kept

    static void describe(ClassBuilder<WindSwaySimple>& c);

private:
    void on_first_frame() override;
    void on_frame() override;
};

}  // namespace he
