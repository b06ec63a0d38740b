/*
 * Turns touches into first-person control: each frame updates the tracked fingers, then the right
 * one turns the view and the left one walks; an id of -1 means none.
 */
#include "controls/fps_control.h"

#include <algorithm>

#include "controls/split_touch.h"
#include "core/host.h"
#include "core/log.h"

namespace he {

void SplitTouchFirstPerson::on_first_frame() {
    leftFingerId = -1;
    rightFingerId = -1;
    const Input& input = host().input();
    halfScreenWidth = static_cast<float>(input.screen_width() / 2);
    // Turns the field from a divisor of the screen height into a squared radius, so it must run
    // only once: 720 with 10 gives 72, stored as 5184.
    const float radius = static_cast<float>(input.screen_height()) / moveInputDeadZone;
    moveInputDeadZone = radius * radius;
}

void SplitTouchFirstPerson::on_frame() {
    GetTouchInput();
    // Looking comes first, so Move walks along this frame's heading.
    if (rightFingerId != -1) {
        log().info("Rotating");
        LookAround();
    }
    if (leftFingerId != -1) {
        log().info("Moving");
        Move();
    }
}

void SplitTouchFirstPerson::GetTouchInput() {
    track_split_touches(host().input().touches(), halfScreenWidth, cameraSensitivity, host().time().delta(),
                        {leftFingerId, rightFingerId, moveTouchStartPosition, moveInput, lookInput}, [this](bool left) {
                            log().info(left ? "Stopped tracking left finger" : "Stopped tracking right finger");
                        });
}

// Pitch tilts the camera alone; yaw turns this object, whose axes Move follows.
void SplitTouchFirstPerson::LookAround() {
    cameraPitch = std::clamp(cameraPitch - lookInput.y, -90.0f, 90.0f);
    cameraTransform->set_local_rotation(quat_from_euler({cameraPitch, 0.0f, 0.0f}));
    placement().turn(axis::up, lookInput.x);
}

void SplitTouchFirstPerson::Move() {
    // Compares squared lengths; returning on zero input also keeps normalize from dividing by
    // zero.
    if (glm::dot(moveInput, moveInput) <= moveInputDeadZone) return;
    const Vec2 d = glm::normalize(moveInput) * moveSpeed * host().time().delta();
    characterController->move(placement().right() * d.x + placement().forward() * d.y);
}

HE_REGISTER_SCRIPT(Fps_control);
HE_REGISTER_SCRIPT(FirstPersonController);

}  // namespace he
