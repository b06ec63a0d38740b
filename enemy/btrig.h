#pragma once
// A one-shot scare: the apparition appears at its place the first time the
// player walks in and stays. The scene decides when it gives way to the
// second apparition, and may put the player back at the respawn point.

#include "enemy/encounter.h"

namespace he {

class btrig : public EncounterVolume {
public:
    Ref<SceneObject> Bear;                    // the apparition
    Ref<SceneObject> Beartwo;                 // the apparition that replaces it
    bool AlreadyExperinced = false;           // the volume has fired
    Ref<SceneObject> PlayerTheTatti;          // the player object respawnPlayer moves

    static void describe(ClassBuilder<btrig>& c);

    // Sends Bear away and shows Beartwo; bound by the scene.
    void disablewall();
    // Puts the player at the ghost's respawn point; bound by the scene.
    void respawnPlayer();

private:
    void on_create() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
