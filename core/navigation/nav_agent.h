#pragma once
// A walker on the navigation mesh. Given a destination it plans a route and,
// every frame after the scripts ran, walks its object along it by the frame's
// game time: speeding up at `acceleration`, turning toward where it goes at
// `angularSpeed`, braking so as to stop within `stoppingDistance` of the end.
// It keeps going to the last destination set until told to stop; an object
// moved by someone else (a teleport) is re-planned from where it now is.
// The object's origin is the agent's feet: it stands on the mesh.

#include <memory>
#include <vector>

#include "core/math.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;
class Navigation;
class NavMesh;

class NavAgent : public Part {
public:
    float speed = 3.5f;             // top speed, units per second
    float angularSpeed = 120.0f;    // top turning speed, degrees per second
    float acceleration = 8.0f;      // units per second squared, up and down; 0 or less means no ramp
    float stoppingDistance = 0.0f;  // stops this far from the end of the route
    float radius = 0.5f;            // the walker's size, used to find its place on the mesh
    float height = 2.0f;            // the walker's height, likewise

    NavAgent();
    ~NavAgent() override;
    static void describe(ClassBuilder<NavAgent>& c);

    // Plans a route to `target` and walks it from the next frame on. A target
    // off the mesh, or on a part that cannot be reached, ends the route at the
    // nearest point that can. False (with one warning) when the agent is not on a mesh.
    bool set_destination(Vec3 target);
    // The end of the current route (the reachable point nearest the target), or the last target asked for.
    Vec3 destination() const { return destination_; }
    // Whether the agent holds a route; it keeps it after arriving, until stop().
    bool has_path() const;
    // Whether the agent is within the stopping distance of the route's end.
    bool arrived() const { return arrived_; }
    // Length of the route from the agent's position to its end; 0 without a route.
    float remaining_distance() const;
    // The agent's current speed along the route.
    float current_speed() const { return current_speed_; }
    // Drops the route; the agent stands still until the next destination.
    void stop();

    // Corners of the route still ahead, the agent's own position first; empty without a route.
    std::vector<Vec3> path_corners() const;

    // Called by the navigation service: one frame of walking.
    void walk(float dt);
    // Called by the navigation service when the mesh changes under the agent.
    void mesh_replaced();

private:
    struct Walk;

    void on_part_activated() override;
    void on_part_deactivated() override;

    Navigation* navigation() const;
    NavMesh* mesh() const;
    bool plan();
    void turn_toward(Vec3 travel, float dt);

    std::unique_ptr<Walk> walk_;  // the Detour corridor, present while a route is held
    Vec3 target_{0.0f};           // what was asked for
    Vec3 destination_{0.0f};      // the route's end
    bool wants_route_ = false;    // a destination was set and not stopped
    bool arrived_ = false;
    bool warned_off_mesh_ = false;
    float current_speed_ = 0.0f;
    Vec3 placed_at_{0.0f};        // where the agent last put its object
};

}  // namespace he
