/*
 * Answers geometric questions about a camera from its fields and its object's placement: what a
 * layer's distance hides, how pixels and world points map to each other, and the view and
 * projection matrices. Nothing is cached, so a moved object or changed field shows in the next
 * call. Activation adds the camera to the host's RenderWorld and deactivation removes it; both do
 * nothing when the host has no such service.
 */
#include "core/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/field_types.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/render/render_world.h"

namespace he {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::field_of_view);
    c.field("nearClip", &Camera::near_clip);
    c.field("farClip", &Camera::far_clip);
    c.field("enabled", &Camera::enabled);
    c.field("depth", &Camera::depth);
    c.field("layerCullDistances", &Camera::layer_cull_distances);
    c.field("layerCullSpherical", &Camera::layer_cull_spherical);
}
HE_REGISTER_PART(Camera);

void Camera::set_layer_cull_distances(std::vector<float> distances) {
    distances.resize(kLayers, 0.0f);
    layer_cull_distances = std::move(distances);
}

float Camera::cull_distance(int layer) const {
    float limit = far_clip;
    // The list is a public field and need not hold kLayers entries, so a layer outside it falls
    // back to the far plane.
    if (layer >= 0 && static_cast<size_t>(layer) < layer_cull_distances.size()) {
        const float d = layer_cull_distances[layer];
        // An entry can only shorten the reach: with a far clip of 1000, 50 gives 50, while 2000, 0
        // or a negative entry leaves 1000.
        if (d > 0.0f) limit = std::min(limit, d);
    }
    return limit;
}

bool Camera::culls(Vec3 world_point, int layer) const {
    const Placement& p = object().placement();
    const Vec3 offset = world_point - p.position();
    // A point 30 ahead and 40 to the side is at 50 when spherical but at 30 along the axis.
    const float distance = layer_cull_spherical ? glm::length(offset) : glm::dot(offset, p.forward());
    return distance > cull_distance(layer);
}

ScreenRay Camera::screen_point_to_ray(Vec2 screen, int width, int height) const {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    // Screen to -1..1 on both axes, then out along the frustum's slopes.
    const float nx = 2.0f * screen.x / w - 1.0f;
    const float ny = 2.0f * screen.y / h - 1.0f;
    const float slope = std::tan(glm::radians(field_of_view) * 0.5f);
    // At 90 degrees the slope is 1, so on a 200 x 100 screen the pixel (200, 50) gives nx 1, ny 0
    // and local (2, 0, 1). Because z is 1 here, multiplying by near_clip reaches the near plane;
    // normalizing first would break that.
    const Vec3 local{nx * slope * (w / h), ny * slope, 1.0f};
    const Placement& p = object().placement();
    ScreenRay ray;
    ray.origin = p.position() + p.transform_direction(local * near_clip);
    ray.direction = glm::normalize(p.transform_direction(local));
    return ray;
}

Vec3 Camera::world_to_screen_point(Vec3 world, int width, int height) const {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const Vec3 local = Vec3(view_matrix() * Vec4(world, 1.0f));
    const float slope = std::tan(glm::radians(field_of_view) * 0.5f);
    // A point level with the camera has no projection, and the divisions below would be by zero.
    // Points behind it still get pixels, mirrored, so callers must check that the returned z is
    // positive.
    if (local.z == 0.0f) return {0.0f, 0.0f, 0.0f};
    const float nx = local.x / (local.z * slope * (w / h));
    const float ny = local.y / (local.z * slope);
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Mat4 Camera::view_matrix() const {
    const Placement& p = object().placement();
    // Scale is left out: a scaled parent must not squash the view.
    return glm::inverse(trs(p.position(), p.rotation(), Vec3(1.0f)));
}

Mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

bool Camera::can_draw() const { return enabled && !destroyed() && object().active_in_hierarchy(); }

void Camera::on_part_activated() {
    if (auto* world = host().service<RenderWorld>()) world->add(*this);
}

void Camera::on_part_deactivated() {
    if (auto* world = host().service<RenderWorld>()) world->remove(*this);
}

}  // namespace he
