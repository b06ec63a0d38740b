#pragma once
// Reads a touch field and a hold button as a first-person walk: the field's
// movement since the last frame turns the player and pitches the camera,
// and while the button is held the player walks forward through its mover.
// The touch-field scene's player uses it; the field and the button report,
// this decides what their values mean.

#include "core/field_types.h"
#include "core/physics/character_mover.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class FixedButton;
class TouchField;

class TouchFieldWalker : public SceneScript {
public:
    Ref<TouchField> lookField;                // its TouchDist turns and pitches
    Ref<FixedButton> walkButton;              // walks while Pressed
    Ref<CharacterMover> characterController;  // moves the player object with collision
    Ref<Placement> cameraTransform;           // a child of the player; its local rotation is the pitch
    float lookSensitivity = 0.2f;             // degrees per pixel of field movement
    float moveSpeed = 2;                      // units per second
    float maxPitch = 80;                      // degrees either way
    float cameraPitch = 0;                    // the camera's current pitch

    static void describe(ClassBuilder<TouchFieldWalker>& c);

private:
    void on_frame() override;
};

}  // namespace he
