#pragma once
// A copy of the game scene kept aside for planning, never played: its own
// host loads content/scenes/game.json, takes out what the story opens (the
// garage gate, the tunnel's rubble, the pantry's front), swings the house's
// doors open (the pilot opens each it meets), puts in what the story shuts or
// what a walker must keep off (the hall's shutter, the open gate's roll, the
// trap), stands the lift's car at each of its stops, and bakes a
// navigation mesh of that. Tests ask it
// for routes, for the place to stand to reach a thing with the look ray, and
// whether a walk from the respawn point gets there.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/nav_scene_geometry.h"
#include "core/navigation/navigation.h"
#include "core/physics/physics_world.h"
#include "core/placement.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "enemy/enemy_control.h"
#include "core/motion/moving_platform.h"
#include "interaction/door_tag_manager.h"

namespace he::testing {

inline const std::string kGameScene = std::string(HE_CONTENT_DIR) + "/scenes/game.json";

// Where the player's capsule stands at the respawn point: its origin is the capsule's centre.
inline constexpr float kFeetBelowOrigin = 0.9f;
// The eye above the feet: the camera's 0.6 above the capsule's centre.
inline constexpr float kEyeAboveFeet = 1.5f;
// The look ray's reach for a prompt, with a margin for aiming.
inline constexpr float kReach = 2.2f;

class LevelPlanner {
public:
    LevelPlanner() {
        host_.log().set_echo(false);
        host_.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host_.load_scene_file(kGameScene);
        if (!p.empty()) {
            ADD_FAILURE() << p.format();
            return;
        }
        // The player controller is one per process: this copy's must not outlive the load, or the
        // game played beside it would find a live one and give its own player up.
        if (SceneObject* player = find("Player")) host_.scene()->destroy(*player);
        host_.step(0.0f);
        for (const char* opened : {"Mechanisms/GarageGate/Closed", "TunnelRubble", "Walls/PantryWall"})
            if (SceneObject* o = find(opened)) o->set_active(false);
        if (SceneObject* doors = find("Mechanisms/Doors"))
            for (const char* open : {"OpenDoor1", "OpenDoor2", "OpenDoor2_1", "OpenDoor2_2", "OpenDoor3_1"})
                HookDispatch::call(*doors->get_part<door_tag_manager>(), open);
        host_.step(0.0f);
        NavBuildInput input;
        gather_scene_geometry(*host_.scene(), input);
        for (const char* shut : {"Walls/HallShutter", "Mechanisms/GarageGate/Open"})
            if (SceneObject* o = find(shut)) input.add_box(o->placement().local_to_world());
        // A lift's car stands at every stop at once here: a walk on a landing starts or ends on it.
        for (SceneObject* o : host_.scene()->objects()) {
            const MovingPlatform* lift = o->get_part<MovingPlatform>();
            SceneObject* car = lift ? host_.scene()->find(o->path() + "/Floor") : nullptr;
            if (!car) continue;
            for (Vec3 stop : lift->Stops)
                input.add_box(glm::translate(Mat4(1.0f), stop - o->placement().position()) * car->placement().local_to_world());
        }
        // The trap, widened so a walker's capsule keeps off its edge.
        if (SceneObject* trap = find("Scares/Trapdoor"))
            input.add_box(trap->placement().local_to_world() * glm::scale(Mat4(1.0f), Vec3(1.6f, 1.0f, 1.6f)));
        Navigation& nav = *host_.service<Navigation>();
        if (!nav.bake(input)) ADD_FAILURE() << "the planning mesh did not bake";
    }

    Host& host() { return host_; }
    NavMesh* mesh() const { return host_.service<Navigation>()->mesh(); }
    SceneObject* find(const std::string& path) const { return host_.scene()->find(path); }

    // The respawn point's feet on the mesh.
    std::optional<NavPoint> start() const {
        const Vec3 feet = enemy_control::kRespawnPoint - Vec3(0.0f, kFeetBelowOrigin, 0.0f);
        return mesh()->nearest_point(feet, Vec3(0.5f, 1.0f, 0.5f));
    }

    // Corners of a walk from `from` to `to` (both feet), or empty when it does not get there.
    std::vector<Vec3> route(Vec3 from, Vec3 to) const {
        auto a = mesh()->nearest_point(from, Vec3(1.0f, 1.5f, 1.0f));
        if (!a) return {};
        NavRoute r = mesh()->find_route(*a, to);
        if (!r.complete || glm::length(r.end - to) > 0.2f) return {};
        return mesh()->straight_path(r);
    }

    // A place to stand (feet on the mesh, reached from the respawn point, or
    // from `from_feet` when given: a tower's floor is reached only by its lift)
    // from which the eye is within reach of `target` and the first thing a ray
    // from the eye toward it meets carries `tag`; none inside or beside the
    // boxes of the objects at `keep_clear` (what this copy took out but stands in the game).
    std::optional<Vec3> viewpoint(Vec3 target, const std::string& tag, const std::vector<std::string>& keep_clear = {},
                                  std::optional<Vec3> from_feet = std::nullopt) const {
        auto from = from_feet ? mesh()->nearest_point(*from_feet, Vec3(1.0f, 1.5f, 1.0f)) : start();
        if (!from) return std::nullopt;
        PhysicsWorld& physics = *host_.service<PhysicsWorld>();
        std::optional<Vec3> best;
        // A margin under the reach: a walker stops near the point, not on it.
        float best_distance = kReach - 0.35f;
        // From a given place the nearest way there wins, among the places within reach: the
        // walk comes up on the near side instead of rounding what the item stands on.
        const float reach = best_distance;
        float best_walk = 1e9f;
        for (float radius : {0.7f, 0.9f, 1.1f, 1.3f, 1.5f, 1.7f})
            for (int step = 0; step < 24; ++step) {
                const float a = glm::radians(15.0f * static_cast<float>(step));
                const Vec3 around = target + Vec3(radius * std::cos(a), -1.3f, radius * std::sin(a));
                auto on = mesh()->nearest_point(around, Vec3(0.1f, 1.6f, 0.1f));
                if (!on || blocked(on->position, keep_clear)) continue;
                const Vec3 eye = on->position + Vec3(0.0f, kEyeAboveFeet, 0.0f);
                const float d = glm::length(target - eye);
                if (d >= (from_feet ? reach : best_distance)) continue;
                auto hit = physics.raycast(eye, target - eye, kReach);
                if (!hit || hit->object->tag() != tag) continue;
                NavRoute r = mesh()->find_route(*from, on->position);
                if (!r.complete || glm::length(r.end - on->position) > 0.05f) continue;
                if (from_feet) {
                    const std::vector<Vec3> corners = mesh()->straight_path(r);
                    float walk = 0.0f;
                    for (size_t i = 1; i < corners.size(); ++i) walk += glm::length(corners[i] - corners[i - 1]);
                    if (walk >= best_walk) continue;
                    best_walk = walk;
                }
                best = on->position;
                best_distance = d;
            }
        return best;
    }

private:
    // Whether `feet` stands within a walker's radius of the box of any object at `paths`.
    bool blocked(Vec3 feet, const std::vector<std::string>& paths) const {
        for (const std::string& path : paths) {
            SceneObject* o = find(path);
            if (!o) continue;
            const Vec3 local = Vec3(o->placement().world_to_local() * Vec4(feet, 1.0f));
            const Vec3 margin = Vec3(0.45f) / glm::abs(o->placement().lossy_scale());
            if (glm::all(glm::lessThanEqual(glm::abs(local), Vec3(0.5f) + margin))) return true;
        }
        return false;
    }

    Host host_;
};

// Baking the planner's copy of the level takes seconds: a suite makes one
// and its tests share it.
template <class Base = ::testing::Test>
class WithLevelPlanner : public Base {
protected:
    static void SetUpTestSuite() { planner = std::make_unique<LevelPlanner>(); }
    static void TearDownTestSuite() { planner.reset(); }
    static inline std::unique_ptr<LevelPlanner> planner;
};

}  // namespace he::testing
