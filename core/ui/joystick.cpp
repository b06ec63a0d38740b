#include "core/ui/joystick.h"

#include "core/ui/ui_rect.h"

namespace he {

void Joystick::on_drag(const PointerEvent& e) {
    UIRect& bg = *background;
    Vec2 local;
    if (!bg.screen_to_local(e.position, local)) return;
    const Rect2 area = bg.local_rect();
    // Measured from the centre whatever the pivot, so a background may be anchored by any corner.
    const Vec2 radius = area.size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    Vec2 v = (local - (area.min + radius)) / radius;
    if (axisOptions == JoystickAxes::Horizontal) v.y = 0.0f;
    if (axisOptions == JoystickAxes::Vertical) v.x = 0.0f;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    if (length < deadZone) v = Vec2(0.0f);
    input = v;
    handle->set_anchored_position(v * radius * handleRange);
}

void Joystick::on_pointer_up(const PointerEvent&) {
    input = Vec2(0.0f);
    handle->set_anchored_position(Vec2(0.0f));
}

}  // namespace he
