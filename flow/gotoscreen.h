#pragma once
// A control that moves on to another scene, at once or after a short wait.
// Every press of the waiting control asks for its own load; the first to come
// replaces the scene, and the rest end with it.

#include <cstdint>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Gotoscreen : public SceneScript {
public:
    static constexpr float kSwitchDelay = 3.0f;  // seconds from Waitswitch to the load

    int32_t SceneNumber = 0;  // build index of the scene to load

    static void describe(ClassBuilder<Gotoscreen>& c);

    // Loads scene SceneNumber at once.
    void NextScene();
    // Loads scene SceneNumber three seconds from now.
    void Waitswitch();
    // Loads scene SceneNumber; the end of Waitswitch's wait.
    void sceneChange();
};

}  // namespace he
