#pragma once
// A one-shot scare: the apparition appears when the player first walks in,
// a wall rises behind it four seconds later, and at seven seconds the
// apparition leaves.

#include "enemy/encounter.h"

namespace he {

class bgutrig : public EncounterVolume {
public:
    Ref<SceneObject> Bear;                    // the apparition
    Ref<SceneObject> wall;                    // shown four seconds in
    bool AlreadyExperinced = false;           // the volume has fired

    static void describe(ClassBuilder<bgutrig>& c);

    // Sends Bear back to the Mean position and hides it.
    void VapasJa();
    // Shows the wall.
    void wallsact();

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
