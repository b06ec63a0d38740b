#include "core/ui/map_pin.h"

#include <cmath>

#include "core/field_types.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"

namespace he {

void MapPin::describe(ClassBuilder<MapPin>& c) {
    c.field("target", &MapPin::target);
    c.field("worldCentre", &MapPin::worldCentre);
    c.field("pixelsPerUnit", &MapPin::pixelsPerUnit);
    c.field("turnWithTarget", &MapPin::turnWithTarget);
}
HE_REGISTER_SCRIPT(MapPin);

Vec2 MapPin::map_point(Vec3 world) const {
    return (Vec2(world.x, world.z) - worldCentre) * pixelsPerUnit;
}

void MapPin::on_frame() {
    Placement& t = *target;
    Ref<UIRect> rect(object().get_part<UIRect>());
    rect->set_anchored_position(map_point(t.position()));
    if (!turnWithTarget) return;
    // The heading seen from above: forward along +z is up on the map, a turn right turns the pin clockwise.
    const Vec3 f = t.forward();
    const float heading = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    object().placement().set_local_euler_angles(Vec3(0.0f, 0.0f, heading));
}

}  // namespace he
