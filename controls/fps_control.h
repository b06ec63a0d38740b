#pragma once
// A split-screen first-person controller with debug lines: the left-hand
// finger walks by its offset from where it touched down, the right-hand
// finger turns the player and pitches the camera. It is the first-person
// half of PlayerController without modes, body or single instance, and it
// writes "Rotating", "Moving" and the end of each finger's tracking to the
// log. Fps_control and FirstPersonController are the same controller under
// two names.

#include "core/field_types.h"
#include "core/physics/character_mover.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class SplitTouchFirstPerson : public SceneScript {
public:
    Ref<Placement> cameraTransform;           // a child of the player; its local rotation is the pitch
    Ref<CharacterMover> characterController;  // moves the player object with collision
    float cameraSensitivity = 0;              // degrees per pixel of finger movement per second
    float moveSpeed = 0;                      // units per second
    float moveInputDeadZone = 0;              // screen height divisor; from the first frame on, the radius squared

    // Working state.
    int32_t leftFingerId = 0;
    int32_t rightFingerId = 0;
    float halfScreenWidth = 0;
    Vec2 lookInput{0.0f};
    float cameraPitch = 0;
    Vec2 moveTouchStartPosition{0.0f};
    Vec2 moveInput{0.0f};

    template <class T>
    static void describe(ClassBuilder<T>& c) {
        using S = SplitTouchFirstPerson;
        c.field("cameraTransform", &S::cameraTransform)
            .field("characterController", &S::characterController)
            .field("cameraSensitivity", &S::cameraSensitivity)
            .field("moveSpeed", &S::moveSpeed)
            .field("moveInputDeadZone", &S::moveInputDeadZone)
            .field("leftFingerId", &S::leftFingerId).working()
            .field("rightFingerId", &S::rightFingerId).working()
            .field("halfScreenWidth", &S::halfScreenWidth).working()
            .field("lookInput", &S::lookInput).working()
            .field("cameraPitch", &S::cameraPitch).working()
            .field("moveTouchStartPosition", &S::moveTouchStartPosition).working()
            .field("moveInput", &S::moveInput).working();
    }

private:
    void on_first_frame() override;
    void on_frame() override;

    void GetTouchInput();
    void LookAround();
    void Move();
};

class Fps_control final : public SplitTouchFirstPerson {};
class FirstPersonController final : public SplitTouchFirstPerson {};

}  // namespace he
