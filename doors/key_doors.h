#pragma once
// Doors locked until the red key is taken. The key and the door both carry
// a `KeyItemController`, which says what a press on that object means: a
// key goes into the shared `KeyDoorInventory` and vanishes, a door asks its
// `KeyDoorController`, which toggles like any door once the key is held
// and otherwise shows the locked notice for a moment.

#include <cstdint>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/routine.h"
#include "core/scene_script.h"
#include "doors/door_toggle.h"

namespace he {

// The keys held; one per scene, read and written by the others. A key once
// taken stays taken.
class KeyDoorInventory : public SceneScript {
public:
    bool hasRedKey = false;    // the red key has been taken
    bool hasBlueKey = false;   // kept for scenes; no door asks for it
    bool hasGreenKey = false;  // kept for scenes; no door asks for it

    static void describe(ClassBuilder<KeyDoorInventory>& c);
};

// The door side: the toggle of every door, behind the key check.
class KeyDoorController : public DoorToggle {
public:
    int32_t timeToShowUI = 1;              // seconds the locked notice stays up
    Ref<SceneObject> showDoorLockedUI;     // the locked notice, shown by activating it
    Ref<KeyDoorInventory> keyInventory;    // where the key is looked for

    static void describe(ClassBuilder<KeyDoorController>& c);

    // Without the red key: the locked notice, on every press and whatever
    // the pause. With it: the door toggles.
    void PlayAnimation() override;

private:
    void on_create() override;
    // One showing of the locked notice. Showings overlap without merging:
    // the earliest to end hides the notice, even under a later one.
    Routine ShowDoorLocked();
};

// What a press on a key or a key door does.
class KeyItemController : public SceneScript {
public:
    bool redDoor = false;                  // this object is the red door (tested first)
    bool redKey = false;                   // this object is the red key
    Ref<KeyDoorInventory> keyInventory;    // where a taken key is recorded

    static void describe(ClassBuilder<KeyItemController>& c);

    // A door toggles (or says it is locked); a key is taken and vanishes.
    void ObjectInteraction();

private:
    void on_first_frame() override;

    Ref<KeyDoorController> doorObject;     // the door controller beside this script; none on a key
};

}  // namespace he
