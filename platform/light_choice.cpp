#include "platform/light_choice.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/render/light.h"
#include "core/scene_object.h"

namespace he {

namespace {
// Where a lamp's light can fall: the cube round its range, cut down to its
// room when it has one (the room's box carried into the world by the lamp's
// placement, as a box collider's is).
LightChoice::Lamp light_fall(const Light& l) {
    const Placement& p = l.object().placement();
    const Vec3 at = p.position(), range(std::max(l.range, 1e-4f));
    LightChoice::Lamp lamp{&l, at - range, at + range};
    if (l.has_room()) {
        const Mat4 m = p.local_to_world();
        const glm::mat3 turn(m);
        const Vec3 centre(m * Vec4(l.room_center, 1.0f));
        const Vec3 half = glm::mat3(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2])) * (glm::abs(l.room_size) * 0.5f);
        lamp.lo = glm::max(lamp.lo, centre - half);
        lamp.hi = glm::min(lamp.hi, centre + half);
    }
    return lamp;
}

// Whether a lamp's range, and a spot's cone, reach a box at all.
bool reaches(const Light& l, const WorldBox& box) {
    const Placement& p = l.object().placement();
    const Vec3 at = p.position();
    const float nearest = glm::length(at - glm::clamp(at, box.centre - box.half, box.centre + box.half));
    const float range = std::max(l.range, 1e-4f);
    if (nearest >= range) return false;
    if (l.type == Light::Type::Spot) {
        // The cone lies inside the four-sided pyramid whose sides touch it, in
        // front of the lamp: a box wholly behind the lamp or wholly outside
        // one of those sides is outside the cone.
        const float half = glm::radians(std::clamp(l.spot_angle, 1.0f, 179.0f)) * 0.5f;
        const Vec3 along = p.forward() * std::sin(half), right = p.right() * std::cos(half), up = p.up() * std::cos(half);
        for (const Vec3 side : {p.forward(), along - right, along + right, along - up, along + up})
            if (glm::dot(side, box.centre - at) + glm::dot(glm::abs(side), box.half) < 0.0f) return false;
    }
    return true;
}

// Whether the box from `lo` to `hi` lies wholly outside the view: its eight
// corners all beyond one side of the clip volume. An empty box is outside.
bool outside_view(const Mat4& view_projection, Vec3 lo, Vec3 hi) {
    if (glm::any(glm::greaterThan(lo, hi))) return true;
    std::array<int, 6> beyond{};
    for (int i = 0; i < 8; ++i) {
        const Vec4 c = view_projection * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[static_cast<size_t>(2 * axis)] += c[axis] < -c.w;
            beyond[static_cast<size_t>(2 * axis + 1)] += c[axis] > c.w;
        }
    }
    return std::find(beyond.begin(), beyond.end(), 8) != beyond.end();
}

// Whether all a lamp can light of a box is outside the view: nothing at all
// when the box misses the lamp's room. A box touching the room meets it, as
// a floor's top face is where the room over it begins.
bool reach_unseen(const Mat4& view_projection, const LightChoice::Lamp& lamp, const WorldBox& box) {
    return outside_view(view_projection, glm::max(lamp.lo, box.centre - box.half), glm::min(lamp.hi, box.centre + box.half));
}
}  // namespace

bool LightMix::operator<(const LightMix& o) const {
    return std::tie(suns, points, spots, shadowed) < std::tie(o.suns, o.points, o.spots, o.shadowed);
}

void LightChoice::gather(const std::vector<Light*>& lights, Vec3 eye, const Mat4& view_projection, bool shadows) {
    view_projection_ = view_projection;
    suns_.clear();
    lamps_.clear();
    caster_ = nullptr;
    lamp_pairs_ = 0;
    std::vector<std::pair<float, Lamp>> by_reach;
    for (const Light* l : lights) {
        if (l->destroyed() || !l->object().active_in_hierarchy() || l->intensity <= 0.0f) continue;
        if (l->type == Light::Type::Directional) {
            suns_.push_back(l);
            continue;
        }
        // A lamp that lights nothing in view is left out of every shape, and casts no shadow.
        const Lamp lamp = light_fall(*l);
        if (outside_view(view_projection, lamp.lo, lamp.hi)) continue;
        by_reach.emplace_back(std::max(0.0f, glm::length(l->object().placement().position() - eye) - l->range), lamp);
    }
    std::stable_sort(by_reach.begin(), by_reach.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : by_reach) {
        lamps_.push_back(entry.second);
        const Light* l = entry.second.light;
        if (shadows && !caster_ && l->shadows && l->type == Light::Type::Spot) caster_ = l;
    }
}

ShapeLights LightChoice::reaching(const WorldBox& box) {
    ShapeLights out;
    int n = 0;
    for (const Light* sun : suns_) {
        if (n == kMaxShapeLights) break;
        out.lights[n++] = sun;
    }
    out.mix.suns = n;
    // The lamps that reach the shape, nearest the eye first, as many as the suns leave room for.
    std::array<const Light*, kMaxShapeLights> lamps{};
    size_t reached = 0;
    for (const Lamp& l : lamps_) {
        if (static_cast<int>(reached) + n == kMaxShapeLights) break;
        if (reaches(*l.light, box) && !reach_unseen(view_projection_, l, box)) lamps[reached++] = l.light;
    }
    lamp_pairs_ += static_cast<int>(reached);
    for (size_t i = 0; i < reached; ++i)
        if (lamps[i]->type == Light::Type::Point) out.lights[n++] = lamps[i];
    out.mix.points = n - out.mix.suns;
    const int first_spot = n;
    for (size_t i = 0; i < reached; ++i)
        if (const Light* spot = lamps[i]; spot->type == Light::Type::Spot) {
            if (spot == caster_) {
                // The shadowed spot goes first among the spots: its program looks the shadow up for that one.
                std::copy_backward(out.lights.begin() + first_spot, out.lights.begin() + n, out.lights.begin() + n + 1);
                out.lights[first_spot] = spot;
                out.mix.shadowed = true;
            } else {
                out.lights[n] = spot;
            }
            ++n;
        }
    out.mix.spots = n - first_spot;
    return out;
}

}  // namespace he
