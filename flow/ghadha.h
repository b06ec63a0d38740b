#pragma once
// The death screen's helper: the enemy switches cameras and shows its
// overlays itself; the scene's controls and animation events undo them here.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class ghadha : public SceneScript {
public:
    Ref<SceneObject> deadUIscreen;  // the death overlay
    Ref<SceneObject> MainCam;       // the player's normal camera object
    Ref<SceneObject> AnotherCam;    // the camera object that shows the kill

    static void describe(ClassBuilder<ghadha>& c);

    // Hides the death overlay, whatever the name says.
    void ScreenActivateabcdefghijklmnopqrstuvw();
    // Gives the view back to the player's camera.
    void sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk();
};

}  // namespace he
