/*
 * Turns screen touches into a walk, a turn and a camera pitch. Each frame GetTouchInput updates
 * the finger ids and input vectors, then LookAround and Move act on them, each only while its
 * finger is tracked. The two share isMoving, which decides whether the visible body turns with the
 * player or keeps its facing. In third person the physics step then places the camera.
 * on_first_frame must run before all of this, since it converts the settings that the later steps
 * read.
 */
#include "controls/player_controller.h"

#include <algorithm>
#include <cmath>

#include "controls/split_touch.h"
#include "core/host.h"
#include "core/physics/physics_world.h"
#include "core/scene_object.h"

namespace he {

Ref<PlayerController> PlayerController::instance;

void PlayerController::on_create() {
    // A second controller while the first lives removes its whole object.
    PlayerController* live = instance.get_if();
    if (!live) {
        instance.reset(this);
    } else if (live != this) {
        object().scene().destroy(object());
    }
}

void PlayerController::on_first_frame() {
    // The fields start at 0, which on_frame would take for a tracked finger, so both slots are
    // emptied before the first touch is read.
    leftFingerId = -1;
    rightFingerId = -1;
    const Input& input = host().input();
    halfScreenWidth = static_cast<float>(input.screen_width() / 2);
    // The setting is read as a divisor here and then overwritten with the squared radius: a height
    // of 1080 and a setting of 10 give 108 pixels, stored as 11664. Running this twice would
    // divide by the squared value.
    float radius = static_cast<float>(input.screen_height()) / moveInputDeadZone;
    moveInputDeadZone = radius * radius;
    if (mode == ThirdPerson) {
        cameraPitch = cameraPole->local_euler_angles().x;
        // The sign is kept: with a local z of -5, MoveCamera casts a ray 5 long but rests the
        // camera at -5.
        maxCameraDistance = tpCameraTransform->local_position().z;
    }
}

void PlayerController::on_frame() {
    GetTouchInput();
    // Looking comes before walking, so Move takes its directions from the heading already turned
    // this frame.
    if (rightFingerId != -1) LookAround();
    if (leftFingerId != -1) Move();
}

void PlayerController::on_physics() {
    if (mode == ThirdPerson) MoveCamera();
}

void PlayerController::GetTouchInput() {
    // The braces bind references in the order of SplitTouchFingers; swapping two of the same type
    // would still compile. lookInput comes back already scaled by sensitivity and frame time, so
    // LookAround must not scale it again.
    track_split_touches(host().input().touches(), halfScreenWidth, cameraSensitivity, host().time().delta(),
                        {leftFingerId, rightFingerId, moveTouchStartPosition, moveInput, lookInput}, [this](bool left) {
                            if (left) isMoving = false;
                        });
}

void PlayerController::LookAround() {
    cameraPitch = std::clamp(cameraPitch - lookInput.y, -90.0f, 90.0f);
    Placement& pitchTarget = mode == FirstPerson ? *fpCameraTransform : *cameraPole;
    pitchTarget.set_local_rotation(quat_from_euler({cameraPitch, 0.0f, 0.0f}));
    // The body is a child of the player, so turning it by the opposite angle cancels the turn
    // below: -10 and +10 degrees leave its facing unchanged while the camera circles it.
    if (mode == ThirdPerson && !isMoving) graphics->turn(axis::up, -lookInput.x);
    placement().turn(axis::up, lookInput.x);
}

void PlayerController::Move() {
    // Both sides are squared, which saves a root. The test also keeps a zero offset away from
    // normalize, even with a radius of 0.
    if (glm::dot(moveInput, moveInput) <= moveInputDeadZone) {
        isMoving = false;
        return;
    }
    if (!isMoving) {
        // Looking around while standing may have left the body at an angle; the first walking step
        // lines it up with the player again.
        graphics->set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        isMoving = true;
    }
    // Only the direction of the offset counts, not its length: (90, 120) becomes (0.6, 0.8), and
    // at speed 5 over 0.02 seconds the step is (0.06, 0.08).
    Vec2 d = glm::normalize(moveInput) * moveSpeed * host().time().delta();
    characterController->move(placement().right() * d.x + placement().forward() * d.y);
}

void PlayerController::MoveCamera() {
    Vec3 pole = cameraPole->position();
    Vec3 direction = tpCameraTransform->position() - pole;
    // The ray has the full length even when the camera was pulled in earlier, so it moves back out
    // once the obstacle is gone.
    float distance = std::fabs(maxCameraDistance);
    if (auto hit = physics(host()).raycast(pole, direction, distance, cameraObstacleLayers))
        tpCameraTransform->set_position(hit->point);
    else
        tpCameraTransform->set_local_position({0.0f, 0.0f, maxCameraDistance});
}

void PlayerController::ResetInput() {
    leftFingerId = -1;
    rightFingerId = -1;
}

// Fields from maxCameraDistance on are the controller's working state: dumped, never set by a scene.
void PlayerController::describe(ClassBuilder<PlayerController>& c) {
    c.field("mode", &PlayerController::mode)
        .field("characterController", &PlayerController::characterController)
        .field("fpCameraTransform", &PlayerController::fpCameraTransform)
        .field("cameraPole", &PlayerController::cameraPole)
        .field("tpCameraTransform", &PlayerController::tpCameraTransform)
        .field("graphics", &PlayerController::graphics)
        .field("cameraSensitivity", &PlayerController::cameraSensitivity)
        .field("moveSpeed", &PlayerController::moveSpeed)
        .field("moveInputDeadZone", &PlayerController::moveInputDeadZone)
        .field("cameraObstacleLayers", &PlayerController::cameraObstacleLayers)
        .field("maxCameraDistance", &PlayerController::maxCameraDistance).working()
        .field("isMoving", &PlayerController::isMoving).working()
        .field("leftFingerId", &PlayerController::leftFingerId).working()
        .field("rightFingerId", &PlayerController::rightFingerId).working()
        .field("halfScreenWidth", &PlayerController::halfScreenWidth).working()
        .field("lookInput", &PlayerController::lookInput).working()
        .field("cameraPitch", &PlayerController::cameraPitch).working()
        .field("moveTouchStartPosition", &PlayerController::moveTouchStartPosition).working()
        .field("moveInput", &PlayerController::moveInput).working();
    c.operation("ResetInput", &PlayerController::ResetInput);
}
HE_REGISTER_SCRIPT(PlayerController);

}  // namespace he
