#pragma once
// The entry side of the floor volume: scenes attach it, and it does nothing.
// It overrides no hook, so the host skips it after the first frame.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class floortrigenter : public SceneScript {
public:
    static void describe(ClassBuilder<floortrigenter>&) {}
};

}  // namespace he
