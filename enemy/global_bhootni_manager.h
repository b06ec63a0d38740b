#pragma once
// A placeholder that scenes attach to the level; it has no fields and does
// nothing. It overrides no hook, so the host skips it after the first frame.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class GlobalBhootniManager : public SceneScript {
public:
    static void describe(ClassBuilder<GlobalBhootniManager>&) {}
};

}  // namespace he
