#pragma once
// Small screen controls that turn pointer activity into values the scene
// reads: a touch field reporting how far its pointer moved since the last
// frame (two classes, one behaviour), a hold button, a touchpad that turns an
// object by the mouse pointer's sideways movement while it is switched on,
// and a look pad that moves its knob with the finger and publishes the
// "Mouse X" and "Mouse Y" axes as look values.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class UIRect;

// What both touch field classes do; each registers under its own name.
class TouchField : public SceneScript {
public:
    Vec2 TouchDist{0.0f};   // the pointer's movement since the previous frame; (0, 0) while not pressed
    Vec2 PointerOld{0.0f};  // the pointer position seen in the previous frame
    bool Pressed = false;   // the field is held

    template <class T>
    static void describe(ClassBuilder<T>& c) {
        c.field("TouchDist", &TouchField::TouchDist)
            .field("PointerOld", &TouchField::PointerOld)
            .field("PointerId", &TouchField::PointerId)
            .field("Pressed", &TouchField::Pressed);
    }

protected:
    // The press's pointer id. It is read as an index into the frame's touch
    // list; a negative one, or one past the list, reads the mouse pointer.
    int32_t PointerId = 0;

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_frame() override;
};

class FixedTouchField_part_two final : public TouchField {};
class FixedTouchField final : public TouchField {};

class FixedButton : public SceneScript {
public:
    bool Pressed = false;  // held by a pointer

    static void describe(ClassBuilder<FixedButton>& c);

private:
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

class MyRotationTouchpad : public SceneScript {
public:
    Ref<Placement> Rotatable;   // the object that is turned
    float RotationSpeed = 1;    // degrees per pixel of sideways pointer movement

    static void describe(ClassBuilder<MyRotationTouchpad>& c);

    // Measures the next movement from where the pointer is now.
    void ResetMousePosition();
    // Switches the turning on, measuring from this moment.
    void ActivateTouchpad();
    void DeactivateTouchpad();

private:
    void on_first_frame() override;
    void on_frame() override;

    bool ismouseheld = false;  // nothing reads or writes it
    Vec2 currentMousePosition{0.0f};
    Vec2 mouseDeltaPosition{0.0f};
    Vec2 lastMousePosition{0.0f};
    bool istouchpadactive = false;
};

class virtuaFpslController : public SceneScript {
public:
    Ref<SceneObject> fpsController;  // the controlled object; nothing reads it
    float lookVer = 0;               // vertical look value of the current drag
    float lookHor = 0;               // horizontal look value of the current drag
    Ref<UIRect> Handle;              // the visible knob, a child of the pad's object

    static void describe(ClassBuilder<virtuaFpslController>& c);

private:
    void on_begin_drag(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_end_drag(const PointerEvent& e) override;

    float time = 0;  // nothing reads or writes it
};

}  // namespace he
