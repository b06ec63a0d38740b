#pragma once
// A host test that sets lamps about and asks which of them a shape is lit by.

#include <algorithm>
#include <string>
#include <vector>

#include "core/render/light.h"
#include "platform/light_choice.h"
#include "support/host_fixture.h"

namespace he::testing {

class LampTest : public HostTest {
protected:
    Light& lamp(Light::Type type, Vec3 at, float range, Vec3 euler = {0, 0, 0}) {
        SceneObject& o = make("Lamp" + std::to_string(lights.size()));
        o.placement().set_position(at);
        o.placement().set_local_euler_angles(euler);
        Light& l = o.add_part<Light>();
        l.type = type;
        l.range = range;
        lights.push_back(&l);
        return l;
    }
    // Whether `l` is among the lights a shape is drawn with.
    static bool has(const ShapeLights& s, const Light& l) {
        return std::find(s.lights.begin(), s.lights.begin() + s.mix.count(), &l) != s.lights.begin() + s.mix.count();
    }

    std::vector<Light*> lights;
    LightChoice choice;
};

}  // namespace he::testing
