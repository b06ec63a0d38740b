#pragma once
// Controls that take the place of others while they are shown: the objects
// in `Replaced` are hidden when this object becomes active, so they can
// neither be seen under it nor take its taps, and those that were shown
// come back when it is hidden again.

#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class ReplacesControls : public SceneScript {
public:
    std::vector<Ref<SceneObject>> Replaced;  // hidden while this object is active

    static void describe(ClassBuilder<ReplacesControls>& c);

private:
    void on_enable() override;
    void on_disable() override;

    std::vector<Ref<SceneObject>> hidden_;  // those this script hid, to show again
};

}  // namespace he
