#pragma once
// Switches a list of scenery objects on near the player and off far from it.
// The test runs on a repeating delayed call at an interval drawn per object
// (1.0 to 1.9 s), so many of these spread their work over the frames.

#include <cstdint>
#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class DistanceHide : public SceneScript {
public:
    int32_t distance = 50;                       // switching distance, scene units
    bool visualizeDistance = true;               // kept for scenes; has no effect while running
    std::string playerTag = "Player";            // tag of the player object
    std::vector<Ref<SceneObject>> objectsToDisable;  // what is switched
    Ref<SceneObject> Player;                     // found on the first frame
    bool scriptIsEnabled = true;                 // when clear on the first frame, nothing is scheduled
    bool screenshotMode = false;                 // when set on the first frame, nothing is scheduled

    static void describe(ClassBuilder<DistanceHide>& c);

    // Far: every listed object off; near (or exactly at the distance): on.
    void CheckForDistance();

private:
    void on_first_frame() override;
};

}  // namespace he
