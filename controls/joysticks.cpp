#include "controls/joysticks.h"

#include "core/host.h"
#include "core/physics/rigid_body.h"
#include "core/scene_object.h"
#include "core/ui/image.h"
#include "core/ui/ui_rect.h"

namespace he {

namespace {
// A knob more than a pixel to the right reads 1, one exactly at 0 reads 0,
// and everything else (the left, and the first pixel to the right) reads -1.
float digital(float knob) {
    if (knob > 1.0f) return 1.0f;
    if (knob == 0.0f) return 0.0f;
    return -1.0f;
}
}  // namespace

// ---- VirtualJoystick ----

void VirtualJoystick::on_first_frame() { inputDir = Vec3(0.0f); }

void VirtualJoystick::on_pointer_down(const PointerEvent& e) {
    // The press is read in the joystick's own frame and applied in its parent's,
    // so only a joystick standing at its parent's origin lands under the finger.
    Placement& p = placement();
    p.set_local_position(p.inverse_transform_point({e.position.x, e.position.y, 0.0f}));
}

void VirtualJoystick::on_drag(const PointerEvent& e) {
    UIRect& bg = *backgroundJoystick;
    Vec2 p{0.0f};
    bg.screen_to_local(e.position, p);
    const Vec2 size = bg.size();
    // A background with no width or height has no scale to measure the finger by.
    if (size.x == 0.0f || size.y == 0.0f) return;
    p /= size;
    inputDir = Vec3(2.0f * p.x, 2.0f * p.y, 0.0f);
    if (glm::length(inputDir) > 1.0f) inputDir = glm::normalize(inputDir);
    UIRect& knob = *handleJoystick;
    knob.set_anchored_position({inputDir.x * size.x / 2.5f, inputDir.y * size.y / 2.5f});
    const Vec3 at = knob.object().placement().local_position();
    valueX = digital(at.x);
    valueY = digital(at.y);
}

void VirtualJoystick::on_pointer_up(const PointerEvent&) {
    inputDir = Vec3(0.0f);
    handleJoystick->set_anchored_position(Vec2(0.0f));
    valueX = 0;
    valueY = 0;
}

void VirtualJoystick::describe(ClassBuilder<VirtualJoystick>& c) {
    c.field("backgroundJoystick", &VirtualJoystick::backgroundJoystick)
        .field("handleJoystick", &VirtualJoystick::handleJoystick)
        .field("valueX", &VirtualJoystick::valueX)
        .field("valueY", &VirtualJoystick::valueY)
        .field("inputDir", &VirtualJoystick::inputDir);
}
HE_REGISTER_SCRIPT(VirtualJoystick);

// ---- MyJoystick ----

void MyJoystick::on_first_frame() {
    bgImage.reset(object().get_part<Image>());
    const auto& children = object().children();
    joystickImage.reset(children.empty() ? nullptr : children.front()->get_part<Image>());
}

void MyJoystick::on_pointer_down(const PointerEvent& e) {
    on_drag(e);
    started = true;
}

void MyJoystick::on_drag(const PointerEvent& e) {
    UIRect* bg = bgImage->object().get_part<UIRect>();
    Vec2 p;
    if (!bg || !bg->screen_to_local(e.position, p)) return;
    const Vec2 size = bg->size();
    if (size.x == 0.0f || size.y == 0.0f) return;
    p /= size;
    inputVector = Vec3(2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f);
    if (glm::length(inputVector) > 1.0f) inputVector = glm::normalize(inputVector);
    UIRect* knob = joystickImage->object().get_part<UIRect>();
    if (!knob) return;
    knob->set_anchored_position({inputVector.x * size.x * 0.5f, inputVector.z * size.y * 0.5f});
}

void MyJoystick::on_pointer_up(const PointerEvent&) {
    inputVector = Vec3(0.0f);
    if (UIRect* knob = joystickImage->object().get_part<UIRect>()) knob->set_anchored_position(Vec2(0.0f));
}

float MyJoystick::Horizontal() const { return inputVector.x != 0.0f ? inputVector.x : host().input().axis("Horizontal"); }

float MyJoystick::Vertical() const { return inputVector.z != 0.0f ? inputVector.z : host().input().axis("Vertical"); }

void MyJoystick::describe(ClassBuilder<MyJoystick>& c) {
    c.field("bgImage", &MyJoystick::bgImage)
        .field("joystickImage", &MyJoystick::joystickImage)
        .field("inputVector", &MyJoystick::inputVector)
        .field("started", &MyJoystick::started);
}
HE_REGISTER_SCRIPT(MyJoystick);

// ---- MyPlayer ----

void MyPlayer::on_first_frame() { rb.reset(object().get_part<RigidBody>()); }

void MyPlayer::on_physics() {
    MyJoystick& stick = *joystick;
    Placement& p = placement();
    const float dt = host().time().fixed_delta();
    // Two placements, forward then sideways, each reading the placement anew.
    p.set_position(p.position() + p.forward() * dt * (speed * stick.Vertical()));
    p.set_position(p.position() + p.right() * dt * (speed * stick.Horizontal()));
}

void MyPlayer::describe(ClassBuilder<MyPlayer>& c) {
    c.field("speed", &MyPlayer::speed).field("joystick", &MyPlayer::joystick).field("rb", &MyPlayer::rb);
}
HE_REGISTER_SCRIPT(MyPlayer);

HE_REGISTER_SCRIPT(FixedJoystick);

}  // namespace he
