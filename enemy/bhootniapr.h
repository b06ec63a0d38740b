#pragma once
// A one-shot scare: the apparition shows, wherever it stands, the first time
// the player walks in. It does not leave by itself.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"
#include "enemy/encounter.h"

namespace he {

class bhootniapr : public SceneScript {
public:
    Ref<SceneObject> Bear;                    // the apparition
    bool AlreadyExperinced = false;           // the volume has fired
    float AppearPositionX = 0;                // kept for scenes; Bear shows where it stands
    float AppearPositionY = 0;
    float AppearPositionZ = 0;
    float MeanPositionX = encounter::kMeanX;  // kept for scenes; Bear is never sent away here
    float MeanPositionY = encounter::kMeanY;
    float MeanPositionZ = encounter::kMeanZ;

    static void describe(ClassBuilder<bhootniapr>& c);

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
