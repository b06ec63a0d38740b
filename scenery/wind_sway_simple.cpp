/*
 * Turns the host's clock into a sine angle each frame and writes it to both X and Z of the
 * object's rotation, scaled by a speed factor drawn once on the first frame.
 */
#include "scenery/wind_sway_simple.h"

#include <cmath>

#include "core/host.h"

namespace he {

void WindSwaySimple::on_first_frame() {
    seed = host().random().range(0.5f, 1.5f);
    initialEulerAngles = placement().euler_angles();
}

void WindSwaySimple::on_frame() {
    const float time = static_cast<float>(host().time().now());
    const float a = std::sin(time * seed * swayFrequency);
    // The starting X and Z tilt is overwritten, not added to.
    placement().set_euler_angles({a * windIntensity, initialEulerAngles.y, a * windIntensity});
}

void WindSwaySimple::describe(ClassBuilder<WindSwaySimple>& c) {
    c.field("windIntensity", &WindSwaySimple::windIntensity)
        .field("swayFrequency", &WindSwaySimple::swayFrequency)
        .field("direction", &WindSwaySimple::direction)
        .field("seed", &WindSwaySimple::seed)
        .field("initialEulerAngles", &WindSwaySimple::initialEulerAngles);
}

HE_REGISTER_SCRIPT(WindSwaySimple);

}  // namespace he
