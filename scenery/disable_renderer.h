#pragma once
// Keeps an object (its colliders, its scripts) but stops drawing its mesh.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class DisableRenderer : public SceneScript {
public:
    static void describe(ClassBuilder<DisableRenderer>&) {}

private:
    void on_first_frame() override;
};

}  // namespace he
