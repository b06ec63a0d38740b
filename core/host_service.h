#pragma once
// A seam for the host's subsystems (physics, navigation, animation, sound,
// UI, drawing). Each one is a service the host steps at its place in the
// loop; core/ holds the interfaces and the back ends fill them.

namespace he {

class Scene;

class HostService {
public:
    virtual ~HostService() = default;
    // Before the scripts' physics hooks of one fixed tick.
    virtual void before_physics_tick(float /*dt*/) {}
    // After the scripts' physics hooks: the simulation step, then trigger entries and exits.
    virtual void physics_tick(float /*dt*/) {}
    // After the frame ticks, delayed calls and routines: animation, agents, sound, drawing.
    virtual void late_frame(float /*dt*/) {}
    // A new scene took over; the old one is gone.
    virtual void scene_started(Scene& /*scene*/) {}
};

}  // namespace he
