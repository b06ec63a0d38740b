/*
 * Exposes the tap counter and handler under string names, and copies the host's current touches on
 * each frame tick.
 */
#include "screen_tap_probe.h"

#include "core/host.h"

namespace he::testing {

void ScreenTapProbe::describe(ClassBuilder<ScreenTapProbe>& c) {
    c.field("taps", &ScreenTapProbe::taps);
    c.operation("Tapped", &ScreenTapProbe::Tapped);
}
HE_REGISTER_SCRIPT(ScreenTapProbe);

void ScreenTapProbe::on_frame() { touches = host().input().touches(); }

}  // namespace he::testing
