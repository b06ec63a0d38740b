/*
 * Plays one of two animator states on myDoor when an object tagged Player enters, with the flags
 * choosing which, then deactivates the volume's own object.
 */
#include "doors/trigger_door_controller.h"

#include "core/physics/collider.h"
#include "core/scene_object.h"

namespace he {

void TriggerDoorController::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    if (openTrigger) {
        myDoor->play(doorOpen);
    } else if (closeTrigger) {
        myDoor->play(doorClose);
    } else {
        return;
    }
    // Reached only after a play, so a volume with neither flag set stays active.
    object().set_active(false);
}

void TriggerDoorController::describe(ClassBuilder<TriggerDoorController>& c) {
    c.field("myDoor", &TriggerDoorController::myDoor)
        .field("openTrigger", &TriggerDoorController::openTrigger)
        .field("closeTrigger", &TriggerDoorController::closeTrigger)
        .field("doorOpen", &TriggerDoorController::doorOpen)
        .field("doorClose", &TriggerDoorController::doorClose);
}
HE_REGISTER_SCRIPT(TriggerDoorController);

}  // namespace he
