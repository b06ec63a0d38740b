/*
 * Turns touches into looking, walking and pressing gazed objects. Each frame FPSPlayerInput writes
 * the look vector straight into FPSCamera, which eases two objects towards target angles, and
 * passes a changed trigger first to PlayerReticle and then to FPSController. Walk and gaze hold
 * each other off: a press starts no walk while the reticle's gazing flag is set, and the reticle
 * casts no ray while the controller's moving flag is set. The controller moves in physics steps,
 * scaling its displacement by a sine ramp, while the rest runs once per frame.
 */
#include "controls/gaze_controls.h"

#include <algorithm>
#include <cmath>

#include "controls/interactable.h"
#include "core/animation/animator.h"
#include "core/host.h"
#include "core/physics/physics_world.h"
#include "core/render/camera.h"
#include "core/scene_object.h"

namespace he {

// ---- FPSPlayerInput ----

void FPSPlayerInput::on_first_frame() {
    _directionTouch = kNoFinger;
    _triggerTouch = kNoFinger;
}

void FPSPlayerInput::on_frame() {
    const Input& in = host().input();
    // The screen is split here; a touch that begins exactly on this value takes neither role.
    const float half = static_cast<float>(in.screen_width() / 2);
    constexpr float kFullRate = 300.0f;  // pixels of offset that give the full turning rate
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                // A new finger takes the role over even while another holds it.
                if (t.position.x < half) {
                    _directionTouch = t.finger_id;
                    touchOrigin = t.position;
                } else if (t.position.x > half) {
                    _triggerTouch = t.finger_id;
                    trigger = true;
                }
                break;
            case TouchPhase::Moved:
                if (t.finger_id == _directionTouch) {
                    // Each axis is clamped on its own, so an offset of (150, -450) pixels becomes
                    // (0.5, -1) and a full diagonal is longer than 1.
                    touchDirection = glm::clamp(t.position - touchOrigin, Vec2(-kFullRate), Vec2(kFullRate)) / kFullRate;
                    FPSCamera& cam = *playerCamera;
                    cam._lookVector = touchDirection;
                    cam._rotateCamera = true;
                }
                break;
            case TouchPhase::Ended:
                // Only the finger that holds a role now can end it. One that was replaced by a
                // newer finger matches neither id, and its lifting is ignored.
                if (t.finger_id == _directionTouch) {
                    playerCamera->_rotateCamera = false;
                    touchDirection = Vec2(0.0f);
                    _directionTouch = kNoFinger;
                } else if (t.finger_id == _triggerTouch) {
                    trigger = false;
                    _triggerTouch = kNoFinger;
                }
                break;
            // A still look finger keeps the last look vector; a cancelled touch never ends its role.
            case TouchPhase::Stationary:
            case TouchPhase::Cancelled: break;
        }
    }
    // Called after all touches are handled, so only the net change of the frame is passed on.
    pass_trigger_on();
}

void FPSPlayerInput::pass_trigger_on() {
    if (trigger == triggerBuffer) return;
    triggerBuffer = trigger;
    // The reticle hears first, so a gazed object takes the press before the walk could start.
    PlayerReticle* reticle = playerReticle.get_if();
    FPSController* walker = playerController.get_if();
    if (trigger) {
        if (reticle) reticle->Trigger_Down();
        if (walker) walker->Trigger_Down();
    } else {
        if (reticle) reticle->Trigger_Up();
        if (walker) walker->Trigger_Up();
    }
}

void FPSPlayerInput::describe(ClassBuilder<FPSPlayerInput>& c) {
    c.field("playerCamera", &FPSPlayerInput::playerCamera)
        .field("playerController", &FPSPlayerInput::playerController)
        .field("playerReticle", &FPSPlayerInput::playerReticle)
        .field("trigger", &FPSPlayerInput::trigger)
        .field("touchDirection", &FPSPlayerInput::touchDirection)
        .field("touchOrigin", &FPSPlayerInput::touchOrigin)
        .field("_directionTouch", &FPSPlayerInput::_directionTouch)
        .field("_triggerTouch", &FPSPlayerInput::_triggerTouch)
        .field("triggerBuffer", &FPSPlayerInput::triggerBuffer);
}
HE_REGISTER_SCRIPT(FPSPlayerInput);

// ---- FPSCamera ----

void FPSCamera::on_enable() {
    // The targets start at the objects' present angles, so enabling the camera does not swing the
    // view towards angles left from before.
    _desiredRotationY = horizontalTransform->euler_angles().y;
    _desiredRotationX = verticalTransform->euler_angles().x;
}

// Sets the look vector rather than returning one; the turning goes on each frame until
// StopRotation.
void FPSCamera::GetLookVector(Vec2 v) {
    _lookVector = v;
    _rotateCamera = true;
}

void FPSCamera::StopRotation() { _rotateCamera = false; }

void FPSCamera::on_frame() {
    const float dt = host().time().delta();
    // Only the targets stop when the flag is cleared. The easing below still runs, so the view
    // glides on to the last target.
    if (_rotateCamera) {
        // At rotationSpeed 90, look input 0.5 and a frame of 0.02 s the yaw target moves 0.9
        // degrees. It is not wrapped or limited, unlike the pitch.
        _desiredRotationY += rotationSpeed * _lookVector.x * dt;
        // Subtracted because smaller pitch angles look up, so a positive look y raises the view.
        _desiredRotationX -= rotationSpeed * _lookVector.y * dt;
        // std::clamp needs MinVerticalAngle to be no greater than MaxVerticalAngle. Limiting the
        // target, not the object, keeps pushing against the limit from storing up travel that must
        // be undone later.
        _desiredRotationX = std::clamp(_desiredRotationX, MinVerticalAngle, MaxVerticalAngle);
    }
    Placement& yaw = *horizontalTransform;
    Placement& pitch = *verticalTransform;
    // The pitch object follows the yaw the yaw object had at the start of the step.
    const Vec3 h = yaw.euler_angles();
    const Quat yaw_target = quat_from_euler({h.x, _desiredRotationY, h.z});
    const Quat pitch_target = quat_from_euler({_desiredRotationX, h.y, h.z});
    // The share of the remaining turn made this frame: damping 5 at 0.02 s gives 0.1. A long frame
    // of 0.5 s would give 2.5, and the upper bound makes it land on the target instead of passing
    // it.
    const float follow = std::clamp(dt * rotationDamping, 0.0f, 1.0f);
    yaw.set_rotation(nlerp(yaw.rotation(), yaw_target, follow));
    pitch.set_rotation(nlerp(pitch.rotation(), pitch_target, follow));
}

void FPSCamera::describe(ClassBuilder<FPSCamera>& c) {
    c.field("horizontalTransform", &FPSCamera::horizontalTransform)
        .field("verticalTransform", &FPSCamera::verticalTransform)
        .field("MaxVerticalAngle", &FPSCamera::MaxVerticalAngle)
        .field("MinVerticalAngle", &FPSCamera::MinVerticalAngle)
        .field("_lookVector", &FPSCamera::_lookVector)
        .field("_rotateCamera", &FPSCamera::_rotateCamera)
        .field("rotationSpeed", &FPSCamera::rotationSpeed)
        .field("rotationDamping", &FPSCamera::rotationDamping)
        .field("_desiredRotationX", &FPSCamera::_desiredRotationX)
        .field("_desiredRotationY", &FPSCamera::_desiredRotationY);
    c.operation("StopRotation", &FPSCamera::StopRotation);
}
HE_REGISTER_SCRIPT(FPSCamera);

// ---- FPSController ----

void FPSController::on_first_frame() {
    // The mover must be taken before started_ is set, since on_physics uses that flag as its sign
    // that Controller is ready.
    Controller.reset(object().get_part<CharacterMover>());
    started_ = true;
}

void FPSController::Trigger_Down() {
    if (fpsPlayerInput->playerReticle->gazing) return;
    moving = true;
    _canCalculateAcceleration = true;
    _canCalculateDeceleration = false;
    // The ramp is worked out from the phase alone, so a press during a slow-down starts again from
    // near zero speed, not from the speed still left.
    accelerationFactor = 0;
}

// Also runs for a release whose press was refused because something was gazed at; it then only
// restarts the slow-down phase.
void FPSController::Trigger_Up() {
    moving = false;
    _canCalculateAcceleration = false;
    _canCalculateDeceleration = true;
    accelerationFactor = 0;
}

// Works out one step's displacement in TheVector and hands it to the mover. While moving, the
// vector is rebuilt from the camera's direction; after the release the last one is kept and
// shrunk, so the player coasts the way it was going even if the view turns.
void FPSController::on_physics() {
    // A physics step can come before the first frame: the mover is not taken yet, and no walk was asked for.
    if (!started_) return;
    const float s = host().time().fixed_delta();
    if (moving) {
        if (_canCalculateAcceleration) {
            // accelerationValue is added per step, not per second. With steps of 0.02 s and a
            // value of 0.03 the phase grows by 0.05, and the ramp completes on step 23, at phase
            // 1.15; with a value of 0 it takes about 56 steps.
            accelerationFactor += s + accelerationValue;
            if (SineAccelerator::Accelerate(acceleration, accelerationFactor)) {
                _canCalculateAcceleration = false;
                _canCalculateDeceleration = true;
            }
        } else {
            // At full speed the ramp factor stays at 1 and only the phase is cleared.
            accelerationFactor = 0;
        }
        Vec3 ahead = CharacterCamera->object().placement().forward();
        // Dropping the height and normalising again keeps the walk level and its speed the same
        // however far the camera is pitched.
        ahead.y = 0.0f;
        const float length = glm::length(ahead);
        // Looking straight up or down leaves no horizontal direction to walk in.
        const Vec3 h = length > 1e-5f ? ahead / length : Vec3(0.0f);
        // MoveSpeed 6, a step of 0.02 s and a ramp factor of 0.5 give 0.06 units.
        TheVector = h * MoveSpeed * s * acceleration;
    } else {
        if (_canCalculateDeceleration) {
            accelerationFactor += s;
            if (SineAccelerator::Decelerate(acceleration, accelerationFactor)) {
                _canCalculateAcceleration = true;
                _canCalculateDeceleration = false;
            }
        } else {
            accelerationFactor = 0;
        }
        // The factor is applied to the vector already shrunk by earlier steps, so it compounds:
        // with 0.02 s steps the factors 0.98, 0.96 and 0.94 leave about 0.88 of the walk after
        // three steps. Once the ramp completes the factor is 0 and the vector is cleared.
        TheVector *= acceleration;
    }
    CharacterMover& mover = *Controller;
    // Set after the ramp so that the fall is not scaled by it. The fall speed is constant and does
    // not build up: Gravity 1 gives 0.02 units per 0.02 s step.
    if (!mover.is_grounded()) TheVector.y = -(Gravity * s);
    mover.move(TheVector);
}

void FPSController::describe(ClassBuilder<FPSController>& c) {
    c.field("Controller", &FPSController::Controller)
        .field("CharacterCamera", &FPSController::CharacterCamera)
        .field("Gravity", &FPSController::Gravity)
        .field("MoveSpeed", &FPSController::MoveSpeed)
        .field("TheVector", &FPSController::TheVector)
        .field("fpsPlayerInput", &FPSController::fpsPlayerInput)
        .field("acceleration", &FPSController::acceleration)
        .field("accelerationValue", &FPSController::accelerationValue)
        .range(0, 0.1)
        .field("accelerationFactor", &FPSController::accelerationFactor)
        .field("_canCalculateAcceleration", &FPSController::_canCalculateAcceleration)
        .field("_canCalculateDeceleration", &FPSController::_canCalculateDeceleration)
        .field("moving", &FPSController::moving);
    c.operation("Trigger_Down", &FPSController::Trigger_Down).operation("Trigger_Up", &FPSController::Trigger_Up);
}
HE_REGISTER_SCRIPT(FPSController);

// ---- SineAccelerator ----

bool SineAccelerator::Accelerate(float& a, float t) {
    // The sine reaches 0.9 at a phase of about 1.12, where the result jumps to 1. The caller
    // starts at 0 and stops advancing on true, which keeps the phase on the rising part of the
    // curve.
    const float v = std::sin(t);
    if (v >= 0.9f) {
        a = 1.0f;
        return true;
    }
    a = v;
    return false;
}

bool SineAccelerator::Decelerate(float& a, float t) {
    // Falls from 1 as the phase grows: phase 0.5 gives about 0.52, and the end comes near 1.12, as
    // in Accelerate.
    const float v = 1.0f - std::sin(t);
    if (v <= 0.1f) {
        a = 0.0f;
        return true;
    }
    a = v;
    return false;
}

// ---- ReticleSkin ----

void ReticleSkin::Gaze_In() { skinAnimator->set_bool("look", true); }
void ReticleSkin::Gaze_Out() { skinAnimator->set_bool("look", false); }

void ReticleSkin::describe(ClassBuilder<ReticleSkin>& c) {
    c.field("skinAnimator", &ReticleSkin::skinAnimator);
    c.operation("Gaze_In", &ReticleSkin::Gaze_In).operation("Gaze_Out", &ReticleSkin::Gaze_Out);
}
HE_REGISTER_SCRIPT(ReticleSkin);

// ---- PlayerReticle ----

void PlayerReticle::on_frame() {
    // Stays null while walking, so Trigger_Hold is not sent then.
    Interactable* hit_object = nullptr;  // this frame's hit, when it has an Interactable
    if (!fpsController->moving) {
        const Placement& eye = *cameraTransform;
        // While walking no ray is cast, so the gaze holds whatever passes under the reticle.
        if (auto hit = physics(host()).raycast(eye.position(), eye.forward(), reticleDistance, interactableLayers)) {
            // Set by a hit on anything in the layers, so the reticle also reacts to objects
            // without an Interactable; gazing is set only for those that have one.
            lookingAtSomething = true;
            hit_object = hit->object ? hit->object->get_part<Interactable>() : nullptr;
        } else {
            lookingAtSomething = false;
        }
    }
    // Acts on the change between hit and no hit, so an unbroken run of hits sends Gaze_In once,
    // not every frame.
    if (lookingAtSomething != previousFrameLooking) {
        previousFrameLooking = lookingAtSomething;
        if (lookingAtSomething) {
            reticle->Gaze_In();
            if (hit_object) {
                hit_object->Gaze_In();
                _tempGazeInteractable.reset(hit_object);
                gazing = true;
            }
        } else {
            reticle->Gaze_Out();
            // Empty when the gaze began on something without an Interactable; then only the
            // reticle itself is told.
            if (Interactable* gazed = _tempGazeInteractable.get_if()) {
                gazed->Gaze_Out();
                _tempGazeInteractable.reset();
                gazing = false;
            }
        }
    }
    FPSPlayerInput* input = fpsPlayerInput.get_if();
    if (input && input->trigger && hit_object) hit_object->Trigger_Hold();
}

void PlayerReticle::Trigger_Down() {
    if (Interactable* gazed = _tempGazeInteractable.get_if()) {
        // Remembered apart from the gaze target, so the release reaches the pressed object even if
        // the gaze has left it by then.
        _tempTriggerInteractable.reset(gazed);
        gazed->Trigger_Down();
    }
}

void PlayerReticle::Trigger_Up() {
    // Without a stored press nothing happens, which makes the release passed on the first frame
    // harmless here.
    if (Interactable* pressed = _tempTriggerInteractable.get_if()) {
        pressed->Trigger_Up();
        _tempTriggerInteractable.reset();
    }
}

void PlayerReticle::describe(ClassBuilder<PlayerReticle>& c) {
    c.field("cameraTransform", &PlayerReticle::cameraTransform)
        .field("reticle", &PlayerReticle::reticle)
        .field("fpsPlayerInput", &PlayerReticle::fpsPlayerInput)
        .field("fpsController", &PlayerReticle::fpsController)
        .field("reticleDistance", &PlayerReticle::reticleDistance)
        .field("interactableLayers", &PlayerReticle::interactableLayers)
        .field("lookingAtSomething", &PlayerReticle::lookingAtSomething)
        .field("previousFrameLooking", &PlayerReticle::previousFrameLooking)
        .field("triggerState", &PlayerReticle::triggerState)
        .field("triggerBuffer", &PlayerReticle::triggerBuffer)
        .field("_tempGazeInteractable", &PlayerReticle::_tempGazeInteractable)
        .field("_tempTriggerInteractable", &PlayerReticle::_tempTriggerInteractable)
        .field("gazing", &PlayerReticle::gazing);
    c.operation("Trigger_Down", &PlayerReticle::Trigger_Down).operation("Trigger_Up", &PlayerReticle::Trigger_Up);
}
HE_REGISTER_SCRIPT(PlayerReticle);

}  // namespace he
