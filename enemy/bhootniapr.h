#pragma once
// A one-shot scare: the apparition shows, wherever it stands, the first time
// the player walks in. It does not leave by itself.

#include "enemy/encounter.h"

namespace he {

class bhootniapr : public EncounterVolume {
public:
    // The places of EncounterVolume are kept for scenes: Bear shows where it stands and is never sent away.
    Ref<SceneObject> Bear;                    // the apparition
    bool AlreadyExperinced = false;           // the volume has fired

    static void describe(ClassBuilder<bhootniapr>& c);

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
