/*
 * Each frame this pitches the camera or walks and turns the player, depending on the tag of the
 * object it sits on. Look values are copied from the look pad, and the walk comes straight from
 * the joystick knob's position. With any other tag it does nothing.
 */
#include "controls/fps_controller.h"

#include "controls/joysticks.h"
#include "controls/touch_fields.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"

namespace he {

void fpsController::on_frame() {
    const std::string& tag = object().tag();
    if (tag == "MainCamera") {
        LookUp();
    } else if (tag == "Player") {
        // The step is taken along the player's own axes before the turn, so it follows the heading
        // from before this frame's turn.
        moveArround();
        lookHorF();
    }
}

void fpsController::LookUp() {
    lookVer = vfpc->lookVer;
    Placement& p = placement();
    const Vec3 e = p.local_euler_angles();
    // Unclamped: the camera may pitch past straight up and down.
    p.set_local_euler_angles({e.x - lookVer * Sensitivity, e.y, e.z});
}

void fpsController::moveArround() {
    // The knob's offset in pixels is the speed; the joystick's digital values are not used.
    const Vec3 knob = virtualjoy->handleJoystick->object().placement().local_position();
    const float dt = host().time().delta();
    // A knob 50 pixels out, at moveSpeed 0.1 and a frame of 0.02 s, gives 50 * 0.1 * 0.02 = 0.1
    // units.
    moveHor = knob.x * moveSpeed * dt;
    moveVer = knob.y * moveSpeed * dt;
    placement().translate_local({moveHor, 0.0f, moveVer});
}

void fpsController::lookHorF() {
    lookHor = vfpc->lookHor;
    Placement& p = placement();
    const Vec3 e = p.local_euler_angles();
    // No time step enters here: a look value of 5 at Sensitivity 0.2 turns 1 degree per frame.
    p.set_local_euler_angles({e.x, e.y + lookHor * Sensitivity, e.z});
}

void fpsController::describe(ClassBuilder<fpsController>& c) {
    c.field("vfpc", &fpsController::vfpc)
        .field("virtualjoy", &fpsController::virtualjoy)
        .field("Sensitivity", &fpsController::Sensitivity)
        .range(0, 1)
        .field("moveSpeed", &fpsController::moveSpeed)
        .range(0, 1)
        .field("lookVer", &fpsController::lookVer)
        .field("lookHor", &fpsController::lookHor)
        .field("moveVer", &fpsController::moveVer)
        .field("moveHor", &fpsController::moveHor);
}
HE_REGISTER_SCRIPT(fpsController);

}  // namespace he
