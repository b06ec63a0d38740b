#pragma once
// Hides, shows or destroys one object on cue from the scene.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class SelfDistruction : public SceneScript {
public:
    Ref<SceneObject> Self;  // the object to hide, show or destroy

    static void describe(ClassBuilder<SelfDistruction>& c);

    // Hides Self.
    void Disable();
    // Shows Self.
    void Enable();
    // Destroys Self.
    void Destory();
};

}  // namespace he
