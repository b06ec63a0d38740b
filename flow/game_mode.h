#pragma once
// The menu's mode chooser: a tap on its object brings up the modes and the
// way back. Nothing here hides them again.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class GameMode : public SceneScript {
public:
    Ref<SceneObject> Modes;  // shown when the object is tapped
    Ref<SceneObject> Esc;    // shown when the object is tapped

    static void describe(ClassBuilder<GameMode>& c);

private:
    void on_tap() override;
};

}  // namespace he
