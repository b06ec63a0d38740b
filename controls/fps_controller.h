#pragma once
// A first-person controller driven by on-screen controls rather than raw
// touches: the knob of a VirtualJoystick walks the player and the look
// values of a virtuaFpslController turn it. The same class sits on two
// objects and is told apart by their tag: on the "MainCamera" object it
// pitches, on the "Player" object it walks and turns.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class VirtualJoystick;
class virtuaFpslController;

class fpsController : public SceneScript {
public:
    Ref<virtuaFpslController> vfpc;  // the look pad whose values are read
    Ref<VirtualJoystick> virtualjoy;  // the joystick whose knob position is read
    float Sensitivity = 0;            // degrees of turn per unit of look value, 0 to 1
    float moveSpeed = 0;              // units per second per pixel of knob offset, 0 to 1

    static void describe(ClassBuilder<fpsController>& c);

private:
    void on_frame() override;

    void LookUp();
    void moveArround();
    void lookHorF();

    float lookVer = 0;
    float lookHor = 0;
    float moveVer = 0;
    float moveHor = 0;
};

}  // namespace he
