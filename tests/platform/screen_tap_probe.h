#pragma once
// A script that counts the taps its button bindings deliver and keeps the
// touches of the last frame, for the UI and input tests of the platform.

#include <vector>

#include "core/input.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he::testing {

class ScreenTapProbe : public SceneScript {
public:
    int32_t taps = 0;             // Tapped calls
    std::vector<Touch> touches;   // what the last frame tick saw

    static void describe(ClassBuilder<ScreenTapProbe>& c);
    void Tapped() { ++taps; }

private:
    void on_frame() override;
};

}  // namespace he::testing
