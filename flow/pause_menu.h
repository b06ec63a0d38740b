#pragma once
// The pause menu of the game scene: it freezes and unfreezes game time and
// shows or hides the pause overlay. Whether the game is paused is one flag
// for the whole program, left public for the scene's controls.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class pause_menu : public SceneScript {
public:
    static bool GameIsPaused;  // true while the pause is on; shared by every instance
    Ref<SceneObject> UI;       // the pause overlay

    static void describe(ClassBuilder<pause_menu>& c);

private:
    void on_first_frame() override;

    // Hides the overlay and lets game time run.
    void Resume();
    // Shows the overlay and stops game time.
    void Pause();
    // Clears the flag only: time and overlay stay as they are.
    void died_mar_gaya_sala();
};

}  // namespace he
