#include "core/navigation/nav_agent.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "core/field_types.h"
#include "core/host.h"
#include "core/navigation/detour_vectors.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/navigation.h"
#include "core/registry.h"

namespace he {

namespace {

constexpr int kMaxCorners = 64;     // enough for a level; beyond that the rest is a straight line
constexpr float kArriveSlack = 1e-3f;
constexpr float kMovedTolerance = 1e-4f;  // farther than this from where we left it, someone moved the object

using nav::raw;
using nav::vec;

}  // namespace

// Detour's corridor: the polygons from the agent to the route's end, kept
// up to date as the agent moves so each frame only straightens what is ahead.
struct NavAgent::Walk {
    dtPathCorridor corridor;

    // Corners still ahead (not the agent's own position); whether the last is the route's end.
    std::vector<Vec3> corners(const NavMesh& mesh, bool& reaches_end) {
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int n = corridor.findCorners(verts, flags, polys, kMaxCorners, &mesh.query(), &mesh.filter());
        std::vector<Vec3> out;
        for (int i = 0; i < n; ++i) out.push_back(vec(&verts[i * 3]));
        reaches_end = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
        if (!reaches_end) out.push_back(vec(corridor.getTarget()));
        return out;
    }
};

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() = default;

void NavAgent::describe(ClassBuilder<NavAgent>& c) {
    c.field("speed", &NavAgent::speed);
    c.field("angularSpeed", &NavAgent::angularSpeed);
    c.field("acceleration", &NavAgent::acceleration);
    c.field("stoppingDistance", &NavAgent::stoppingDistance);
    c.field("radius", &NavAgent::radius);
    c.field("height", &NavAgent::height);
}

bool NavAgent::set_destination(Vec3 target) {
    target_ = target;
    destination_ = target;
    wants_route_ = true;
    arrived_ = false;
    if (Navigation* nav = navigation()) nav->ensure_baked();
    return plan();
}

bool NavAgent::has_path() const { return walk_ != nullptr; }

float NavAgent::remaining_distance() const {
    std::vector<Vec3> corners = path_corners();
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

void NavAgent::stop() {
    wants_route_ = false;
    arrived_ = false;
    walk_.reset();
    current_speed_ = 0.0f;
}

std::vector<Vec3> NavAgent::path_corners() const {
    NavMesh* m = mesh();
    if (!walk_ || !m) return {};
    bool reaches_end = false;
    std::vector<Vec3> ahead = walk_->corners(*m, reaches_end);
    ahead.insert(ahead.begin(), vec(walk_->corridor.getPos()));
    return ahead;
}

void NavAgent::walk(float dt) {
    if (dt <= 0.0f || !wants_route_) return;
    NavMesh* m = mesh();
    if (!m) return;
    Placement& placement = object().placement();
    // A route lost with an old mesh, or an object put elsewhere by a script, plans afresh from where it stands.
    if (!walk_ || glm::distance(placement.position(), placed_at_) > kMovedTolerance)
        if (!plan()) return;

    dtPathCorridor& corridor = walk_->corridor;
    bool reaches_end = false;
    std::vector<Vec3> ahead = walk_->corners(*m, reaches_end);
    // Shortcut corridor detours toward the next corner when it is in plain sight.
    if (!ahead.empty()) {
        corridor.optimizePathVisibility(raw(ahead.front()), std::max(radius, 0.1f) * 30.0f, &m->query(), &m->filter());
        ahead = walk_->corners(*m, reaches_end);
    }
    const Vec3 from = vec(corridor.getPos());
    float remaining = 0.0f;
    Vec3 prev = from;
    for (const Vec3& c : ahead) remaining += glm::distance(prev, c), prev = c;

    const float to_go = remaining - std::max(stoppingDistance, 0.0f);
    if (to_go <= kArriveSlack) {
        arrived_ = true;
        current_speed_ = 0.0f;
        return;
    }
    arrived_ = false;
    // Speed up at `acceleration`, and brake early enough to come to rest at the stopping distance.
    if (acceleration > 0.0f) {
        const float braking = std::sqrt(2.0f * acceleration * to_go);
        current_speed_ = std::min({current_speed_ + acceleration * dt, speed, braking});
    } else {
        current_speed_ = speed;
    }
    float step = std::min(std::max(current_speed_, 0.0f) * dt, to_go);

    // Walk the straightened path; the corridor keeps each move on the mesh.
    Vec3 at = from;
    for (const Vec3& c : ahead) {
        if (step <= 0.0f) break;
        const float len = glm::distance(at, c);
        const Vec3 next = len <= step ? c : at + (c - at) * (step / len);
        step -= std::min(len, step);
        corridor.movePosition(raw(next), &m->query(), &m->filter());
        at = next;
    }
    Vec3 now = vec(corridor.getPos());
    float h = now.y;
    if (dtStatusSucceed(m->query().getPolyHeight(corridor.getFirstPoly(), raw(now), &h))) now.y = h;

    turn_toward(now - from, dt);
    placement.set_position(now);
    placed_at_ = placement.position();
    arrived_ = remaining - glm::distance(from, now) - std::max(stoppingDistance, 0.0f) <= kArriveSlack;
}

void NavAgent::mesh_replaced() { walk_.reset(); }

void NavAgent::on_part_activated() {
    if (Navigation* nav = navigation()) nav->add_agent(*this);
}

void NavAgent::on_part_deactivated() {
    // A switched-off agent forgets its route, like one told to stop.
    stop();
    if (Navigation* nav = navigation()) nav->remove_agent(*this);
}

Navigation* NavAgent::navigation() const { return host().service<Navigation>(); }

NavMesh* NavAgent::mesh() const {
    Navigation* nav = navigation();
    return nav ? nav->mesh() : nullptr;
}

bool NavAgent::plan() {
    walk_.reset();
    NavMesh* m = mesh();
    const Vec3 pos = object().placement().position();
    const float reach = std::max(2.0f * radius, 1.0f);
    std::optional<NavPoint> start;
    if (m) start = m->nearest_point(pos, {reach, std::max(height, 2.0f), reach});
    if (!start) {
        if (!warned_off_mesh_)
            host().log().warning(m ? "navigation agent is not on the navigation mesh; it waits"
                                   : "navigation agent has no navigation mesh to walk on; it waits",
                                 object().path());
        warned_off_mesh_ = true;
        return false;
    }
    warned_off_mesh_ = false;
    NavRoute route = m->find_route(*start, target_);
    walk_ = std::make_unique<Walk>();
    walk_->corridor.init(NavMesh::kMaxRoutePolys + 1);
    walk_->corridor.reset(start->poly, raw(start->position));
    walk_->corridor.setCorridor(raw(route.end), route.polys.data(), static_cast<int>(route.polys.size()));
    destination_ = route.end;
    placed_at_ = pos;
    return true;
}

void NavAgent::turn_toward(Vec3 travel, float dt) {
    if (travel.x * travel.x + travel.z * travel.z < 1e-12f || angularSpeed <= 0.0f) return;
    Placement& placement = object().placement();
    const Vec3 forward = placement.forward();
    const float want = glm::degrees(std::atan2(travel.x, travel.z));
    const float have = glm::degrees(std::atan2(forward.x, forward.z));
    const float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;  // shorter way round, in [-180, 180)
    const float limit = angularSpeed * dt;
    placement.turn_world(axis::up, std::clamp(delta, -limit, limit));
}

HE_REGISTER_PART(NavAgent);

}  // namespace he
