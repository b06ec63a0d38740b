/*
 * Alternates a door between two named animation states and turns presses away while a timed
 * routine holds the pause flag.
 */
#include "doors/door_toggle.h"

#include "core/scene_object.h"

namespace he {

void DoorToggle::PlayAnimation() {
    if (pauseInteraction) return;
    doorAnim->play(doorOpen ? closeAnimationName : openAnimationName);
    doorOpen = !doorOpen;
    start_routine(PauseDoorInteraction());
}

Routine DoorToggle::PauseDoorInteraction() {
    pauseInteraction = true;
    co_await wait_seconds(static_cast<float>(waitTimer));
    pauseInteraction = false;
}

// Replaces whatever the doorAnim field held with this object's own Animator; ButtonDoorController
// has no such step and uses the field as set.
void BasicDoorController::on_create() { doorAnim.reset(object().get_part<Animator>()); }

void BasicDoorController::describe(ClassBuilder<BasicDoorController>& c) { describe_toggle(c); }
HE_REGISTER_SCRIPT(BasicDoorController);

void ButtonDoorController::describe(ClassBuilder<ButtonDoorController>& c) { describe_toggle(c); }
HE_REGISTER_SCRIPT(ButtonDoorController);

}  // namespace he
