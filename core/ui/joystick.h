#pragma once
// The host's on-screen joystick: a background rectangle with a handle inside
// it. A press or drag on the control puts the handle under the finger, held
// within the background's inscribed ellipse (scaled by `handleRange`), and
// the handle's offset from the background's centre, in background radii, is
// the stick's value: (0, 0) at rest, length at most 1. Release springs the
// handle back. How it works in full: docs/controls.md.
//
// Game scripts derive from it (the fixed joystick adds nothing); a derived
// class registers the fields through describe_joystick.

#include <cstdint>

#include "core/field_types.h"
#include "core/math.h"
#include "core/scene_script.h"

namespace he {

class UIRect;

enum class JoystickAxes : int32_t { Both, Horizontal, Vertical };

class Joystick : public SceneScript {
public:
    Ref<UIRect> background;                     // the area the stick works in; its centre is rest
    Ref<UIRect> handle;                         // the knob, a child of the background anchored at its centre
    float handleRange = 1.0f;                   // how far the knob travels, in background radii
    float deadZone = 0.0f;                      // a value shorter than this reads (0, 0)
    JoystickAxes axisOptions = JoystickAxes::Both;  // an axis left out always reads 0
    Vec2 input{0.0f};                           // the stick's value; written by the pointer events

    // The value's parts, -1 to 1.
    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    Vec2 Direction() const { return input; }

    template <class T>
    static void describe_joystick(ClassBuilder<T>& c) {
        c.field("background", &Joystick::background)
            .field("handle", &Joystick::handle)
            .field("handleRange", &Joystick::handleRange)
            .field("deadZone", &Joystick::deadZone)
            .field("axisOptions", &Joystick::axisOptions)
            .field("input", &Joystick::input);
    }

protected:
    void on_pointer_down(const PointerEvent& e) override { on_drag(e); }
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

}  // namespace he

HE_ENUM(he::JoystickAxes, {{"Both", 0}, {"Horizontal", 1}, {"Vertical", 2}});
