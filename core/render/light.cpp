#include "core/render/light.h"

#include "core/field_types.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/render/render_world.h"

namespace he {

void Light::describe(ClassBuilder<Light>& c) {
    // "type" names the part class in scene files, so the light's kind is "lightType".
    c.field("lightType", &Light::type);
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
    c.field("spotAngle", &Light::spot_angle);
    c.field("shadows", &Light::shadows);
    c.field("roomCenter", &Light::room_center);
    c.field("roomSize", &Light::room_size);
}
HE_REGISTER_PART(Light);

void Light::on_part_activated() {
    if (auto* world = host().service<RenderWorld>()) world->add(*this);
}

void Light::on_part_deactivated() {
    if (auto* world = host().service<RenderWorld>()) world->remove(*this);
}

}  // namespace he
