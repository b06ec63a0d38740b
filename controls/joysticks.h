#pragma once
// The on-screen joysticks. Each sits on a screen control (a background with
// a knob inside it) and follows the finger that presses or drags it:
// VirtualJoystick reports digital values and keeps its knob inside 40% of
// its background; MyJoystick reports analogue values up to the background's
// edge and falls back to the named axes at rest, and MyPlayer walks an
// object with it; FixedJoystick is the host's own joystick as it is.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "core/ui/joystick.h"

namespace he {

class Image;
class RigidBody;
class UIRect;

class VirtualJoystick : public SceneScript {
public:
    Ref<UIRect> backgroundJoystick;  // its size sets the scale of the input
    Ref<UIRect> handleJoystick;      // the knob, a child of the background anchored at its centre
    float valueX = 0;                // -1, 0 or 1
    float valueY = 0;                // -1, 0 or 1

    static void describe(ClassBuilder<VirtualJoystick>& c);

private:
    void on_first_frame() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

    Vec3 inputDir{0.0f};  // the knob direction, length at most 1
};

class MyJoystick : public SceneScript {
public:
    static void describe(ClassBuilder<MyJoystick>& c);

    // The knob's horizontal value, or the "Horizontal" axis when it is exactly 0.
    float Horizontal() const;
    // The knob's vertical value, or the "Vertical" axis when it is exactly 0.
    float Vertical() const;

private:
    void on_first_frame() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

    Ref<Image> bgImage;        // on the joystick's own object: the background
    Ref<Image> joystickImage;  // on its first child: the knob
    Vec3 inputVector{0.0f};    // x horizontal, z vertical, length at most 1
    bool started = false;      // set on the first press
};

class MyPlayer : public SceneScript {
public:
    float speed = 0;          // units per second at full deflection
    Ref<MyJoystick> joystick; // drives this object

    static void describe(ClassBuilder<MyPlayer>& c);

private:
    void on_first_frame() override;
    void on_physics() override;

    Ref<RigidBody> rb;  // taken on the first frame; the walk places the object directly
};

// The fixed-position joystick: the host's joystick with nothing added.
class FixedJoystick : public Joystick {
public:
    static void describe(ClassBuilder<FixedJoystick>& c) { describe_joystick(c); }
};

}  // namespace he
