#pragma once
// A one-shot volume that opens (or closes) a door when the player walks in,
// then switches itself off. A volume with neither flag never fires and
// stays armed; one with both opens.

#include <string>

#include "core/animation/animator.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class TriggerDoorController : public SceneScript {
public:
    Ref<Animator> myDoor;                // the door to animate
    bool openTrigger = false;            // this volume opens the door
    bool closeTrigger = false;           // this volume closes the door
    std::string doorOpen = "DoorOpen";   // state played to open
    std::string doorClose = "DoorClose"; // state played to close

    static void describe(ClassBuilder<TriggerDoorController>& c);

private:
    void on_trigger_enter(Collider& other) override;
};

}  // namespace he
