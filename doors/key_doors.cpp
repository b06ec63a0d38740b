/*
 * Routes a press on a key or a door. KeyItemController either records the red key in the inventory
 * or forwards the press to the KeyDoorController on its own object. That controller reads the same
 * flag before it lets the inherited toggle run, so both scripts must refer to one
 * KeyDoorInventory.
 */
#include "doors/key_doors.h"

#include "core/scene_object.h"

namespace he {

void KeyDoorInventory::describe(ClassBuilder<KeyDoorInventory>& c) {
    c.field("hasRedKey", &KeyDoorInventory::hasRedKey)
        .field("hasBlueKey", &KeyDoorInventory::hasBlueKey)
        .field("hasGreenKey", &KeyDoorInventory::hasGreenKey);
}
HE_REGISTER_SCRIPT(KeyDoorInventory);

// Whatever doorAnim held before is replaced by the Animator on the door's own object.
void KeyDoorController::on_create() { doorAnim.reset(object().get_part<Animator>()); }

void KeyDoorController::PlayAnimation() {
    if (!keyInventory->hasRedKey) {
        // Returning here leaves the base toggle unreached, so a locked press does not change
        // doorOpen.
        start_routine(ShowDoorLocked());
        return;
    }
    DoorToggle::PlayAnimation();
}

Routine KeyDoorController::ShowDoorLocked() {
    showDoorLockedUI->set_active(true);
    // With timeToShowUI at 1, presses at 0 s and 0.6 s start two routines; the first hides the
    // notice at 1 s, 0.4 s into the second showing.
    co_await wait_seconds(static_cast<float>(timeToShowUI));
    showDoorLockedUI->set_active(false);
}

void KeyDoorController::describe(ClassBuilder<KeyDoorController>& c) {
    using K = KeyDoorController;
    c.field("doorAnim", &K::doorAnim)
        .field("doorOpen", &K::doorOpen)
        .field("openAnimationName", &K::openAnimationName)
        .field("closeAnimationName", &K::closeAnimationName)
        .field("timeToShowUI", &K::timeToShowUI)
        .field("showDoorLockedUI", &K::showDoorLockedUI)
        .field("keyInventory", &K::keyInventory)
        .field("waitTimer", &K::waitTimer)
        .field("pauseInteraction", &K::pauseInteraction);
    c.operation("PlayAnimation", &K::PlayAnimation);
}
HE_REGISTER_SCRIPT(KeyDoorController);

void KeyItemController::on_first_frame() { doorObject.reset(object().get_part<KeyDoorController>()); }

void KeyItemController::ObjectInteraction() {
    if (redDoor) {
        // The string must match the operation name given in KeyDoorController::describe. Without a
        // controller the press does nothing.
        if (KeyDoorController* door = doorObject.get_if()) door->call_operation("PlayAnimation");
        return;
    }
    if (redKey) {
        keyInventory->hasRedKey = true;
        // The key's collider goes with it: the look ray finds nothing there from now on.
        object().set_active(false);
    }
}

void KeyItemController::describe(ClassBuilder<KeyItemController>& c) {
    c.field("redDoor", &KeyItemController::redDoor)
        .field("redKey", &KeyItemController::redKey)
        .field("keyInventory", &KeyItemController::keyInventory)
        .field("doorObject", &KeyItemController::doorObject);
    c.operation("ObjectInteraction", &KeyItemController::ObjectInteraction);
}
HE_REGISTER_SCRIPT(KeyItemController);

}  // namespace he
