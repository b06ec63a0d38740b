/*
 * Applies the look field's movement to the player's heading and the camera's pitch, then walks
 * along the new heading while the button is held.
 */
#include "controls/touch_field_walker.h"

#include <algorithm>

#include "controls/touch_fields.h"
#include "core/host.h"

namespace he {

void TouchFieldWalker::on_frame() {
    const Vec2 moved = lookField->TouchDist;
    // The movement is already a per-frame distance, so no frame time is applied: at sensitivity
    // 0.2, a movement of (50, -30) turns 10 degrees and adds 6 to the pitch.
    placement().turn(axis::up, moved.x * lookSensitivity);
    // A finger moving up raises the view, as the split-screen controller's does.
    cameraPitch = std::clamp(cameraPitch - moved.y * lookSensitivity, -maxPitch, maxPitch);
    cameraTransform->set_local_rotation(quat_from_euler({cameraPitch, 0.0f, 0.0f}));
    // Walking is a speed, so this one is scaled by the frame time.
    if (walkButton->Pressed) characterController->move(placement().forward() * moveSpeed * host().time().delta());
}

void TouchFieldWalker::describe(ClassBuilder<TouchFieldWalker>& c) {
    c.field("lookField", &TouchFieldWalker::lookField)
        .field("walkButton", &TouchFieldWalker::walkButton)
        .field("characterController", &TouchFieldWalker::characterController)
        .field("cameraTransform", &TouchFieldWalker::cameraTransform)
        .field("lookSensitivity", &TouchFieldWalker::lookSensitivity)
        .field("moveSpeed", &TouchFieldWalker::moveSpeed)
        .field("maxPitch", &TouchFieldWalker::maxPitch)
        .field("cameraPitch", &TouchFieldWalker::cameraPitch);
}
HE_REGISTER_SCRIPT(TouchFieldWalker);

}  // namespace he
