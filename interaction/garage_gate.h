#pragma once
// The garage gate: the closed gate makes way for the open one, for good.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class garage_gate : public SceneScript {
public:
    Ref<SceneObject> Gate;          // the closed gate
    Ref<SceneObject> gateopenwala;  // the open gate

    static void describe(ClassBuilder<garage_gate>& c);

    // Hides the closed gate and shows the open one.
    void OpenGate();
};

}  // namespace he
