#include "platform/light_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/render/light.h"
#include "core/scene_object.h"

namespace he {

namespace {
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
// corners all beyond one side of the clip volume.
bool outside_view(const Mat4& view_projection, Vec3 lo, Vec3 hi) {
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

// Whether all a lamp reaches of a box (the box cut down to the cube around the lamp's reach) is outside the view.
bool reach_unseen(const Mat4& view_projection, const Light& l, const WorldBox& box) {
    const Vec3 at = l.object().placement().position(), range(std::max(l.range, 1e-4f));
    return outside_view(view_projection, glm::max(at - range, box.centre - box.half), glm::min(at + range, box.centre + box.half));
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
    std::vector<std::pair<float, const Light*>> by_reach;
    for (const Light* l : lights) {
        if (l->destroyed() || !l->object().active_in_hierarchy() || l->intensity <= 0.0f) continue;
        if (l->type == Light::Type::Directional) {
            suns_.push_back(l);
            continue;
        }
        // A lamp that lights nothing in view is left out of every shape, and casts no shadow.
        if (reach_unseen(view_projection, *l, {Vec3(0.0f), Vec3(std::numeric_limits<float>::max())})) continue;
        by_reach.emplace_back(std::max(0.0f, glm::length(l->object().placement().position() - eye) - l->range), l);
    }
    std::stable_sort(by_reach.begin(), by_reach.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : by_reach) {
        lamps_.push_back(entry.second);
        if (shadows && !caster_ && entry.second->shadows && entry.second->type == Light::Type::Spot) caster_ = entry.second;
    }
}

ShapeLights LightChoice::reaching(const WorldBox& box) const {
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
    for (const Light* l : lamps_) {
        if (static_cast<int>(reached) + n == kMaxShapeLights) break;
        if (reaches(*l, box) && !reach_unseen(view_projection_, *l, box)) lamps[reached++] = l;
    }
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
