#pragma once
// The split-screen touch controller on the player object. A finger that
// touches down on the left half of the screen walks the player in the
// direction of its offset from where it touched down; a finger on the right
// half turns the player and tilts the camera. First-person mode pitches the
// camera itself; third-person mode pitches a pole with the camera behind it
// and pulls the camera in front of obstacles.

#include "core/field_types.h"
#include "core/physics/character_mover.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class PlayerController : public SceneScript {
public:
    enum PlayerControlMode : int32_t { FirstPerson = 0, ThirdPerson = 1 };

    // The one live controller: the most recently created whose object still exists.
    static Ref<PlayerController> instance;

    PlayerControlMode mode = FirstPerson;
    Ref<CharacterMover> characterController;  // moves the player object with collision
    // First person camera
    Ref<Placement> fpCameraTransform;  // its local rotation is the pitch in first person
    // Third person camera
    Ref<Placement> cameraPole;         // pivot of the third-person camera, origin of its obstacle ray
    Ref<Placement> tpCameraTransform;  // child of the pole; its local z on the first frame is the distance
    Ref<Placement> graphics;           // the visible body, a child of the player object
    // Settings
    float cameraSensitivity = 0;   // degrees per pixel of finger movement per second
    float moveSpeed = 0;           // units per second
    float moveInputDeadZone = 0;   // screen height divisor; from the first frame on, the radius squared
    // Third person camera settings
    LayerMask cameraObstacleLayers;

    // Working state.
    float maxCameraDistance = 0;
    bool isMoving = false;
    int32_t leftFingerId = 0;
    int32_t rightFingerId = 0;
    float halfScreenWidth = 0;
    Vec2 lookInput{0.0f};
    float cameraPitch = 0;
    Vec2 moveTouchStartPosition{0.0f};
    Vec2 moveInput{0.0f};

    static void describe(ClassBuilder<PlayerController>& c);

    // Forgets both tracked fingers; nothing else.
    void ResetInput();

private:
    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_physics() override;

    void GetTouchInput();
    void LookAround();
    void Move();
    void MoveCamera();
};

}  // namespace he

HE_ENUM(he::PlayerController::PlayerControlMode, {{"FirstPerson", 0}, {"ThirdPerson", 1}});
