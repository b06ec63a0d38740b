#pragma once
// The gaze scheme: the left half of the screen is a look stick (the finger's
// offset from its touch-down sets how fast the view turns), the right half a
// trigger. Holding the trigger walks the player along the view, its speed
// ramping up and down a sine curve, unless the reticle at the centre of the
// view rests on an Interactable: then the trigger operates that instead.
//
//   FPSPlayerInput  reads the touches, feeds the camera, passes the trigger on
//   FPSCamera       turns a yaw object and a pitch object towards targets, damped
//   FPSController   walks the player through its mover while the trigger is held
//   SineAccelerator the ramp's two steps
//   PlayerReticle   casts the gaze ray and relays the trigger to what it rests on
//   ReticleSkin     switches the reticle's animation between idle and looking

#include <cstdint>

#include "core/field_types.h"
#include "core/physics/character_mover.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Animator;
class Camera;
class Interactable;
class FPSCamera;
class FPSController;
class PlayerReticle;

class FPSPlayerInput : public SceneScript {
public:
    // Dependencies
    Ref<FPSCamera> playerCamera;          // receives the look vector
    Ref<FPSController> playerController;  // receives the trigger's press and release
    Ref<PlayerReticle> playerReticle;     // receives the trigger's press and release
    // Variables
    bool trigger = false;                 // the trigger finger is down

    static constexpr int32_t kNoFinger = 2147483647;

    static void describe(ClassBuilder<FPSPlayerInput>& c);

private:
    void on_first_frame() override;
    void on_frame() override;
    void pass_trigger_on();

    Vec2 touchDirection{0.0f};         // the look vector, each part -1 to 1
    Vec2 touchOrigin{-1.0f, -1.0f};    // where the look finger touched down
    int32_t _directionTouch = kNoFinger;
    int32_t _triggerTouch = kNoFinger;
    bool triggerBuffer = true;         // the trigger state last passed on: the first frame passes a release
};

class FPSCamera : public SceneScript {
public:
    Ref<Placement> horizontalTransform;  // yaws (the player body)
    Ref<Placement> verticalTransform;    // pitches (the camera)
    float MaxVerticalAngle = 80;         // looking down
    float MinVerticalAngle = -80;        // looking up
    float rotationSpeed = 0;             // degrees per second at full look input
    float rotationDamping = 0;           // fraction per second by which the objects follow their targets

    static void describe(ClassBuilder<FPSCamera>& c);

    // Starts turning at this rate (each part -1 to 1).
    void GetLookVector(Vec2 v);
    void StopRotation();

private:
    friend class FPSPlayerInput;  // writes the look fields directly, as the two operations would
    void on_enable() override;
    void on_frame() override;

    Vec2 _lookVector{0.0f};
    bool _rotateCamera = false;
    float _desiredRotationX = 0;  // target pitch
    float _desiredRotationY = 0;  // target yaw
};

class FPSController : public SceneScript {
public:
    Ref<CharacterMover> Controller;       // the mover on this object, taken on the first frame
    Ref<Camera> CharacterCamera;          // its forward direction sets the walk's direction
    float Gravity = 1;                    // downward speed while airborne, units per second
    float MoveSpeed = 6;                  // walking speed at full ramp
    Ref<FPSPlayerInput> fpsPlayerInput;   // its reticle says whether something is gazed at
    float accelerationValue = 0;          // extra ramp phase per physics step while speeding up, 0 to 0.1
    bool moving = false;                  // the trigger asked to walk

    static void describe(ClassBuilder<FPSController>& c);

    // Starts the walk from the bottom of the ramp, unless something is gazed at.
    void Trigger_Down();
    // Stops asking to walk: the slow-down ramp begins.
    void Trigger_Up();

private:
    void on_first_frame() override;
    void on_physics() override;

    Vec3 TheVector{0.0f};     // this step's displacement
    float acceleration = 0;   // the ramp factor, 0 to 1
    float accelerationFactor = 0;  // the ramp phase, radians
    bool _canCalculateAcceleration = true;
    bool _canCalculateDeceleration = false;
    bool started_ = false;  // past the first frame, so the mover has been taken
};

// The walk's sine ramp; t is the phase in radians. Each sets a and returns
// true once the ramp is complete.
struct SineAccelerator {
    // a = sin t, or 1 (complete) once sin t reaches 0.9.
    static bool Accelerate(float& a, float t);
    // a = 1 - sin t, or 0 (complete) once that falls to 0.1.
    static bool Decelerate(float& a, float t);
};

class ReticleSkin : public SceneScript {
public:
    Ref<Animator> skinAnimator;  // has the bool parameter "look"

    static void describe(ClassBuilder<ReticleSkin>& c);

    void Gaze_In();
    void Gaze_Out();
};

class PlayerReticle : public SceneScript {
public:
    // Dependencies
    Ref<Placement> cameraTransform;      // origin and direction of the gaze ray
    Ref<ReticleSkin> reticle;            // the reticle's look
    Ref<FPSPlayerInput> fpsPlayerInput;  // whose trigger drives the hold
    Ref<FPSController> fpsController;    // whose walk suspends the gaze ray
    // Variables
    float reticleDistance = 0;           // length of the gaze ray
    LayerMask interactableLayers;        // layers the gaze ray tests
    bool gazing = false;                 // an Interactable is gazed at

    static void describe(ClassBuilder<PlayerReticle>& c);

    // The trigger's press goes to what is gazed at, which keeps it until the release.
    void Trigger_Down();
    void Trigger_Up();

private:
    void on_frame() override;

    bool lookingAtSomething = false;
    bool previousFrameLooking = false;
    bool triggerState = false;  // nothing reads or writes it
    bool triggerBuffer = true;  // nothing reads it
    Ref<Interactable> _tempGazeInteractable;
    Ref<Interactable> _tempTriggerInteractable;
};

}  // namespace he
