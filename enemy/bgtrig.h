#pragma once
// The trap. Every entry of the player (it never disarms) runs the ghost's
// triggered kill and, eight seconds later, carries the player to a fixed
// place deep below and turns them, so they wake somewhere else.

#include "core/math.h"
#include "enemy/encounter.h"

namespace he {

class bgtrig : public EncounterVolume {
public:
    // The places of EncounterVolume are kept for scenes: the trap shows no apparition and sends nothing away.
    // Where the player wakes, and how far they are turned about their own up axis.
    static constexpr Vec3 kDestination{-22.04428f, -8.488803f, 3.494874f};
    static constexpr float kTurnDegrees = 70.0f;

    Ref<SceneObject> TeadyBear;               // the object whose enemy_control performs the kill
    Ref<SceneObject> PlayerTheTatti;          // the player object carried away

    static void describe(ClassBuilder<bgtrig>& c);

    // Puts the player at the destination, then adds the turn to their rotation.
    void mahaSummon();

private:
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
