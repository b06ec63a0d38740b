#pragma once
// A one-shot scare: the apparition appears at its place the first time the
// player walks in and leaves 22 seconds later.

#include "enemy/encounter.h"

namespace he {

class buggutrig : public EncounterVolume {
public:
    Ref<SceneObject> Bear;                    // the apparition
    bool AlreadyExperinced = false;           // the volume has fired

    static void describe(ClassBuilder<buggutrig>& c);

    // Sends Bear back to the Mean position and hides it.
    void VapasJa();

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
