#pragma once
// The TNT charge. The carried TNT is set at its place with the place
// button; once set, the remote's detonator blows it up, provided the player
// stands within reach of the charge. The blast destroys the obstacle and
// shows its wreck in its stead.

#include "core/animation/animator.h"
#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class TNT : public SceneScript {
public:
    bool IsPlaced = false;           // the TNT has been set at its place
    bool Isactive = false;           // the TNT has gone off
    Ref<SceneObject> TNT_z;          // the TNT item the player carries
    Ref<SceneObject> PlacedTNT_z;    // the TNT shown at its place once set
    Ref<SceneObject> Fx;             // blast effect
    Ref<SoundSource> BlastSnd;       // blast sound
    Ref<SceneObject> Frame;          // hidden when the TNT is set
    Ref<SceneObject> Cam;            // kept for scenes; nothing reads it

private:
    Ref<Animator> anim;              // kept from the original design; nothing reads it

public:
    Ref<Placement> player;           // the player, for the distance to the charge
    bool boomable = false;           // this frame: the player is within AwakeDistance
    Ref<SceneObject> IntractionSys;  // holds the PickupManager whose hand the TNT leaves
    float AwakeDistance = 6;         // how near the player must be for the remote to work
    Ref<SceneObject> Bhola;          // what the blast destroys
    Ref<SceneObject> DeadBhola;      // shown in place of Bhola after the blast

    static void describe(ClassBuilder<TNT>& c);

    // Sets the carried TNT at its place.
    void PlaceTNT();
    // The detonator: blows the placed TNT up when the player is near enough.
    void UStart();

private:
    void on_first_frame() override;
    void on_frame() override;
    void ShakeOver();
};

}  // namespace he
