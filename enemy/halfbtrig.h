#pragma once
// A one-shot scare: the first time the player walks in, one wall gives way
// to another and the apparition shows wherever it stands.

#include "enemy/encounter.h"

namespace he {

class halfbtrig : public EncounterVolume {
public:
    // The places of EncounterVolume are kept for scenes: Bear shows where it stands and is never sent away.
    Ref<SceneObject> Wall;                    // hidden when the volume fires
    Ref<SceneObject> Walltwo;                 // shown when the volume fires
    Ref<SceneObject> Bear;                    // the apparition
    bool AlreadyExperinced = false;           // the volume has fired

    static void describe(ClassBuilder<halfbtrig>& c);

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
