/*
 * Looks up the player by tag once, then lets a repeating call compare distances and switch the
 * listed objects. The flags are read only at that start, so changing them later does not stop the
 * checks.
 */
#include "scenery/distance_hide.h"

#include <cmath>

#include "core/host.h"
#include "scenery/scenery_log.h"

namespace he {

void DistanceHide::on_first_frame() {
    Player.reset(object().scene().find_with_tag(playerTag));
    if (Player) {
        if (screenshotMode || !scriptIsEnabled) return;
        const int k = host().random().range(10, 20);
        // The name must match the operation registered in describe(). The first check comes after
        // one second; a draw of 14 then repeats it every 1.4 s.
        delayed_call_repeating("CheckForDistance", 1.0f, static_cast<float>(k) * 0.1f);
    } else {
        scenery::warn(*this, ", No object tagged with " + playerTag + " found in Scene");
        scriptIsEnabled = false;
    }
}

void DistanceHide::CheckForDistance() {
    const float d = std::abs(glm::distance(placement().position(), Player->placement().position()));
    const bool near = !(d > static_cast<float>(distance));
    // References that no longer lead to a live object are skipped.
    for (const Ref<SceneObject>& o : objectsToDisable)
        if (SceneObject* live = o.get_if()) live->set_active(near);
}

void DistanceHide::describe(ClassBuilder<DistanceHide>& c) {
    c.field("distance", &DistanceHide::distance)
        .field("visualizeDistance", &DistanceHide::visualizeDistance)
        .field("playerTag", &DistanceHide::playerTag)
        .field("objectsToDisable", &DistanceHide::objectsToDisable)
        .field("Player", &DistanceHide::Player)
        .field("scriptIsEnabled", &DistanceHide::scriptIsEnabled)
        .field("screenshotMode", &DistanceHide::screenshotMode);
    c.operation("CheckForDistance", &DistanceHide::CheckForDistance);
}

HE_REGISTER_SCRIPT(DistanceHide);

}  // namespace he
