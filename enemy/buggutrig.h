#pragma once
// A one-shot scare: the apparition appears at its place the first time the
// player walks in and leaves 22 seconds later.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"
#include "enemy/encounter.h"

namespace he {

class buggutrig : public SceneScript {
public:
    Ref<SceneObject> Bear;                    // the apparition
    bool AlreadyExperinced = false;           // the volume has fired
    float AppearPositionX = 0;                // where Bear is shown
    float AppearPositionY = 0;
    float AppearPositionZ = 0;
    float MeanPositionX = encounter::kMeanX;  // where Bear waits once sent away
    float MeanPositionY = encounter::kMeanY;
    float MeanPositionZ = encounter::kMeanZ;

    static void describe(ClassBuilder<buggutrig>& c);

    // Sends Bear back to the Mean position and hides it.
    void VapasJa();

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
