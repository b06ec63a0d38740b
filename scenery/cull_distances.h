#pragma once
// Hands per-layer distance culling to the camera beside it once, so the
// renderer drops far scenery instead of a script testing objects.

#include <cstdint>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class CullDistances : public SceneScript {
public:
    float maxDistance = 200;                        // limit of every layer not listed below
    std::vector<int32_t> alwaysVisibleLayers{31};   // layers left to the far plane alone

    static void describe(ClassBuilder<CullDistances>& c);

    // Whether `y` holds `x`.
    static bool Contains(int x, const std::vector<int32_t>& y);

private:
    void on_first_frame() override;
};

}  // namespace he
