#pragma once
// The look bench (fixtures/look_bench.json) loaded into a fresh host, with
// helpers to aim the camera at a target and read what the display shows.

#include <string>

#include "core/hook_dispatch.h"
#include "core/math.h"
#include "core/physics/rigid_body.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/ui/label.h"
#include "interaction/pickup_manager.h"
#include "support/host_fixture.h"

namespace he::testing {

class PickupBench : public HostTest {
protected:
    void SetUp() override {
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/interaction/fixtures/look_bench.json");
        ASSERT_TRUE(p.empty()) << p.format();
    }

    SceneObject& obj(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    PickupManager& pm() { return *obj("Interaction").get_part<PickupManager>(); }
    Placement& camera() { return obj("Player/Camera").placement(); }

    // Turns the view to a target of the ring without running a frame.
    void turn_to(const std::string& target) {
        camera().set_rotation(look_rotation(obj("Targets/" + target).placement().position() - camera().position()));
    }
    // Turns the view to a target and runs one frame.
    void aim(const std::string& target) {
        turn_to(target);
        frames(1);
    }
    // Looks along a turn about the up axis (degrees from +z to the right) and runs one frame.
    void aim_yaw(float degrees) {
        camera().set_rotation(angle_axis(degrees, axis::up));
        frames(1);
    }
    // Calls an operation of the interaction script as its button would.
    void call(const char* operation) { HookDispatch::call(pm(), operation); }
    // Takes a target of the ring into the hand.
    void hold(const std::string& target) {
        aim(target);
        call("PickItem");
        frames(1);
        ASSERT_TRUE(held(target)) << target;
    }

    bool shown(const std::string& path) { return obj(path).active_self(); }
    std::string prompt() { return obj("HUD/Prompt").get_part<Label>()->text(); }
    bool held(const std::string& name) { return scene().find("Player/Camera/Hand/" + name) != nullptr; }
    // A private working field of the interaction script, read through its registration.
    template <class T>
    T& field(const char* name) {
        return *static_cast<T*>(pm().part_class().field(name)->address(pm()));
    }
};

}  // namespace he::testing
