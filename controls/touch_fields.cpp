/*
 * Turns presses, drags and mouse movement into values that other scripts read, or directly into a
 * rotation. The touch field and the rotation touchpad remember a last position and measure against
 * it each frame, so that position must be set anew whenever measuring starts. The button and the
 * look pad change their values only in pointer callbacks.
 */
#include "controls/touch_fields.h"

#include "core/host.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"

namespace he {

// ---- touch fields ----

void TouchField::on_pointer_down(const PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointer_id;
    // Measuring starts at the press itself; otherwise the first frame would report the jump from
    // wherever the previous press ended.
    PointerOld = e.position;
}

// TouchDist keeps its last value until the next on_frame clears it.
void TouchField::on_pointer_up(const PointerEvent&) { Pressed = false; }

void TouchField::on_frame() {
    if (!Pressed) {
        TouchDist = Vec2(0.0f);
        return;
    }
    const Input& in = host().input();
    const auto& touches = in.touches();
    // The id indexes the list; it is not matched against finger ids.
    const bool in_list = PointerId >= 0 && static_cast<size_t>(PointerId) < touches.size();
    const Vec2 now = in_list ? touches[static_cast<size_t>(PointerId)].position : in.mouse_position();
    // The difference is taken before the old position is replaced: x going from 100 to 112 to 115
    // reports 12, then 3.
    TouchDist = now - PointerOld;
    PointerOld = now;
}

HE_REGISTER_SCRIPT(FixedTouchField_part_two);
HE_REGISTER_SCRIPT(FixedTouchField);

// ---- FixedButton ----

void FixedButton::on_pointer_down(const PointerEvent&) { Pressed = true; }
void FixedButton::on_pointer_up(const PointerEvent&) { Pressed = false; }

void FixedButton::describe(ClassBuilder<FixedButton>& c) { c.field("Pressed", &FixedButton::Pressed); }
HE_REGISTER_SCRIPT(FixedButton);

// ---- MyRotationTouchpad ----

void MyRotationTouchpad::on_first_frame() { ResetMousePosition(); }

void MyRotationTouchpad::on_frame() {
    if (!istouchpadactive) return;
    currentMousePosition = host().input().mouse_position();
    // At a RotationSpeed of 0.5, moving 20 pixels sideways turns the object by 10 degrees.
    mouseDeltaPosition = currentMousePosition - lastMousePosition;
    // Only the sideways movement turns; without Rotatable the last position
    // is not advanced, so the next frame's movement spans both.
    Rotatable->turn(Vec3(0.0f, RotationSpeed * mouseDeltaPosition.x, 0.0f));
    lastMousePosition = currentMousePosition;
}

void MyRotationTouchpad::ResetMousePosition() {
    // Both positions get the same reading, so the delta below comes out as zero.
    currentMousePosition = lastMousePosition = host().input().mouse_position();
    mouseDeltaPosition = currentMousePosition - lastMousePosition;
}

void MyRotationTouchpad::ActivateTouchpad() {
    istouchpadactive = true;
    // on_frame does not follow the pointer while the touchpad is off; without this reset, all the
    // movement made meanwhile would turn the object in one jump.
    ResetMousePosition();
}

void MyRotationTouchpad::DeactivateTouchpad() { istouchpadactive = false; }

void MyRotationTouchpad::describe(ClassBuilder<MyRotationTouchpad>& c) {
    c.field("Rotatable", &MyRotationTouchpad::Rotatable)
        .field("RotationSpeed", &MyRotationTouchpad::RotationSpeed)
        .field("ismouseheld", &MyRotationTouchpad::ismouseheld)
        .field("currentMousePosition", &MyRotationTouchpad::currentMousePosition)
        .field("mouseDeltaPosition", &MyRotationTouchpad::mouseDeltaPosition)
        .field("lastMousePosition", &MyRotationTouchpad::lastMousePosition)
        .field("istouchpadactive", &MyRotationTouchpad::istouchpadactive);
    c.operation("ResetMousePosition", &MyRotationTouchpad::ResetMousePosition)
        .operation("ActivateTouchpad", &MyRotationTouchpad::ActivateTouchpad)
        .operation("DeactivateTouchpad", &MyRotationTouchpad::DeactivateTouchpad);
}
HE_REGISTER_SCRIPT(MyRotationTouchpad);

// ---- virtuaFpslController ----

void virtuaFpslController::on_begin_drag(const PointerEvent& e) {
    UIRect& knob = *Handle;
    // The knob is placed in the pad's local space, so the screen position is converted first. It
    // starts from where the finger went down, not from where the drag was recognised.
    const Vec3 at = placement().inverse_transform_point({e.press_position.x, e.press_position.y, 0.0f});
    knob.object().placement().set_local_position(at);
}

void virtuaFpslController::on_drag(const PointerEvent& e) {
    Placement& knob = Handle->object().placement();
    // Movement adds up on the knob's own position with no limit, so the knob can leave the pad.
    knob.set_local_position(knob.local_position() + Vec3(e.delta.x, e.delta.y, 0.0f));
    // The pad's own movement only moves the knob; the look comes from the pointer's axes.
    if (!e.dragging) return;
    const Input& in = host().input();
    // The axis values replace the previous ones rather than adding to them, so a reader sees the
    // latest drag event's movement.
    lookHor = in.axis("Mouse X");
    lookVer = in.axis("Mouse Y");
}

void virtuaFpslController::on_end_drag(const PointerEvent&) {
    // Nothing else clears these values, so without this the view would go on turning after
    // release. The knob stays where it was left until the next drag begins.
    lookVer = 0;
    lookHor = 0;
}

void virtuaFpslController::describe(ClassBuilder<virtuaFpslController>& c) {
    c.field("fpsController", &virtuaFpslController::fpsController)
        .field("lookVer", &virtuaFpslController::lookVer)
        .field("lookHor", &virtuaFpslController::lookHor)
        .field("Handle", &virtuaFpslController::Handle)
        .field("time", &virtuaFpslController::time);
}
HE_REGISTER_SCRIPT(virtuaFpslController);

}  // namespace he
