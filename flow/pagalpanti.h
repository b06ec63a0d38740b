#pragma once
// Shows one object on cue from the scene (an animation event, mostly).

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class pagalpanti : public SceneScript {
public:
    Ref<SceneObject> nirmala;  // object to show

    static void describe(ClassBuilder<pagalpanti>& c);

    // Shows nirmala.
    void animate();
};

}  // namespace he
