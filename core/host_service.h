#pragma once
// A seam for the host's subsystems (physics, navigation, animation, sound,
// UI, drawing). Each one is a service the host steps at its place in the
// loop; core/ holds the interfaces and the back ends fill them.

#include <functional>
#include <memory>
#include <vector>

namespace he {

class Host;
class Scene;

class HostService {
public:
    virtual ~HostService() = default;
    // Before the scripts' physics hooks of one fixed tick.
    virtual void before_physics_tick(float /*dt*/) {}
    // After the scripts' physics hooks: the simulation step, then trigger entries and exits.
    virtual void physics_tick(float /*dt*/) {}
    // After the physics ticks, before the frame ticks: pointer routing to screen controls.
    virtual void before_frame(float /*dt*/) {}
    // After the frame ticks, delayed calls and routines: animation, agents, sound, drawing.
    virtual void late_frame(float /*dt*/) {}
    // The scene is being replaced, or the host is closing: what a service
    // holds for it may go at once here, before its parts let go one by one.
    virtual void scene_ending(Scene& /*scene*/) {}
    // A new scene took over; the old one is gone.
    virtual void scene_started(Scene& /*scene*/) {}
    // The new scene's objects woke: work that must be done before its first
    // frame is done here, and counts as loading.
    virtual void scene_loaded(Scene& /*scene*/) {}
};

}  // namespace he

namespace he {

// The services' place in the loop, the one list of it: every Host makes one
// of each at construction in this order, and each step of a frame (before a
// physics tick, the physics tick, before the frame, the late frame) visits
// them in this order. docs/architecture.md shows the same list.
enum class ServiceOrder {
    kUi,          // UILayer: pointer routing to screen controls
    kPhysics,     // PhysicsWorld: simulation step, trigger entries and exits
    kNavigation,  // Navigation: agents
    kAnimation,   // Animation
    kSound,       // Audio
    kAds,         // LocalAdService
    kDrawing,     // RenderWorld
    kTaps,        // TapRouter: taps on colliders (needs the UI, physics and the render world)
};

// Services register a factory beside their class (HE_REGISTER_SERVICE).
struct ServiceFactory {
    ServiceOrder order;
    std::function<void(Host&)> install;
};
void register_service(ServiceFactory factory);
const std::vector<ServiceFactory>& registered_services();

// HE_REGISTER_SERVICE(Audio, kSound)
#define HE_REGISTER_SERVICE(Type, Order)                                                                 \
    static const bool he_service_##Type = (::he::register_service({::he::ServiceOrder::Order, [](::he::Host& host) { \
                                               host.add_service(std::make_unique<Type>(host));              \
                                           }}),                                                             \
                                           true)

}  // namespace he
