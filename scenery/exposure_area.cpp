/*
 * Passes the player's entering and leaving of a trigger on to the shared exposure manager, which
 * does the fading. Whether a manager exists is checked once, on the first frame, and that result
 * gates both trigger handlers.
 */
#include "scenery/exposure_area.h"

#include "core/physics/collider.h"
#include "scenery/exposure_manager.h"
#include "scenery/scenery_log.h"

namespace he {

void ExposureArea::on_first_frame() {
    scriptIsEnabled = static_cast<bool>(ExposureManager::instance);
    if (!scriptIsEnabled) scenery::warn(*this, ": You have exposureArea in scene, but no ExposureManager");
}

void ExposureArea::on_trigger_enter(Collider& other) {
    if (is_player(other)) ExposureManager::instance->SetSunIntensityToInterior();
}

// Leaving fades out even when another area still holds the player: areas do not count each other.
void ExposureArea::on_trigger_exit(Collider& other) {
    if (is_player(other)) ExposureManager::instance->SetSunIntensityToExterior();
}

bool ExposureArea::is_player(const Collider& other) const {
    // The flag is tested first, so the manager is not dereferenced when none was found at the
    // start.
    return scriptIsEnabled && other.object().tag() == ExposureManager::instance->PlayerTag;
}

void ExposureArea::describe(ClassBuilder<ExposureArea>& c) { c.field("scriptIsEnabled", &ExposureArea::scriptIsEnabled); }

HE_REGISTER_SCRIPT(ExposureArea);

}  // namespace he
