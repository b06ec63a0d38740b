#pragma once
// Shows a message the first time anything leaves the volume. It asks no tag:
// whatever walks or falls out first sets it off.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

class floortrigexit : public SceneScript {
public:
    Ref<SceneObject> Message;        // shown once
    bool AlreadyExprincied = false;  // the volume has fired; a scene may store true to keep it quiet

    static void describe(ClassBuilder<floortrigexit>& c);

private:
    void on_trigger_exit(Collider& other) override;
};

}  // namespace he
