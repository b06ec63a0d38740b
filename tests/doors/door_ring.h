#pragma once
// The door ring (fixtures/door_ring.json) in a fresh host, with helpers to
// turn the viewpoint, press the action key and read the doors.

#include <string>

#include "core/animation/animator.h"
#include "core/scene_object.h"
#include "core/ui/image.h"
#include "doors/door_ray.h"
#include "doors/door_toggle.h"
#include "doors/key_doors.h"
#include "support/host_fixture.h"

namespace he::testing {

inline const ColorF kRed{1, 0, 0, 1};
inline const ColorF kWhite{1, 1, 1, 1};

class DoorRing : public HostTest {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/doors/fixtures/door_ring.json");
        ASSERT_TRUE(p.empty()) << p.format();
    }

    SceneObject& obj(const std::string& path) { return at(path); }
    template <class T>
    T& script(const std::string& path) {
        return part_at<T>(path);
    }

    // Turns the view (degrees from +z to the right; "up" looks at the empty sky) without a frame.
    void turn(float yaw) { obj("View").placement().set_rotation(angle_axis(yaw, axis::up)); }
    void look_up() { obj("View").placement().set_rotation(angle_axis(-90.0f, axis::right)); }
    // One frame, with the action key going down in it or not.
    void frame(bool press = false) {
        InputFrame in;
        if (press) in.keys_down.push_back(key::Mouse0);
        else if (host.input().key_held(key::Mouse0)) in.keys_up.push_back(key::Mouse0);
        host.step(kFrame, in);
    }
    void look(float yaw, bool press = false) {
        turn(yaw);
        frame(press);
    }
    // Runs frames without a press until the game clock has moved on by `seconds`.
    void wait(double seconds) {
        const double until = host.time().now() + seconds - 1e-6;
        while (host.time().now() < until) frame();
    }

    std::string state(const std::string& door) { return std::string(part_at<Animator>(door).current_state()); }
    ColorF colour(const std::string& cross) { return obj("HUD/" + cross).get_part<Image>()->color(); }
};

}  // namespace he::testing
