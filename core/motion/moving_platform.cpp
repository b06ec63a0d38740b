/*
 * Moves an object toward one chosen entry of Stops and shifts a rider by the same step. Up and
 * Down only change the index; on_frame does the moving, so a new choice made midway takes effect
 * from wherever the platform is.
 */
#include "core/motion/moving_platform.h"

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void MovingPlatform::describe(ClassBuilder<MovingPlatform>& c) {
    c.field("Stops", &MovingPlatform::Stops);
    c.field("Speed", &MovingPlatform::Speed);
    c.field("Rider", &MovingPlatform::Rider);
    c.field("RiderArea", &MovingPlatform::RiderArea);
    c.field("stop", &MovingPlatform::stop);
    c.operation("Up", &MovingPlatform::Up).operation("Down", &MovingPlatform::Down);
}
HE_REGISTER_SCRIPT(MovingPlatform);

void MovingPlatform::Up() {
    // Without stops the upper bound would be -1 and stop would turn negative.
    if (!Stops.empty()) stop = std::min(stop + 1, static_cast<int>(Stops.size()) - 1);
}

void MovingPlatform::Down() { stop = std::max(stop - 1, 0); }

bool MovingPlatform::at_stop() const {
    if (Stops.empty()) return true;
    // The field can be out of range until on_frame clamps it, so this const check clamps a copy.
    const size_t i = static_cast<size_t>(std::clamp(stop, 0, static_cast<int>(Stops.size()) - 1));
    return glm::length(Stops[i] - object().placement().position()) < 1e-4f;
}

bool MovingPlatform::carries(const SceneObject& rider) const {
    // The offset stays in the axes of position(), so turning the platform does not turn the area.
    const Vec3 d = rider.placement().position() - object().placement().position();
    // A little below the floor still counts: the rider's origin may sink into it between frames.
    return std::abs(d.x) <= RiderArea.x && std::abs(d.z) <= RiderArea.z && d.y >= -0.5f && d.y <= RiderArea.y;
}

void MovingPlatform::on_frame() {
    if (Stops.empty()) return;
    // A stop the scene set past the list is the nearest end.
    stop = std::clamp(stop, 0, static_cast<int>(Stops.size()) - 1);
    Placement& self = object().placement();
    const Vec3 to = Stops[static_cast<size_t>(stop)] - self.position();
    const float left = glm::length(to);
    if (left < 1e-6f) return;
    const float reach = std::max(Speed, 0.0f) * host().time().delta();
    if (reach <= 0.0f) return;
    // With a reach of 0.2 and 0.5 left, the move is 0.4 of the way; with 0.15 left it is all of
    // it, so the platform never overshoots.
    const Vec3 move = left <= reach ? to : to * (reach / left);
    if (SceneObject* rider = Rider.get_if(); rider && rider->active_in_hierarchy() && carries(*rider))
        rider->placement().set_position(rider->placement().position() + move);
    self.set_position(self.position() + move);
}

}  // namespace he
