#pragma once
// Doors toggled by a press: each accepted press plays the other of the two
// states on the door's animation controller, then refuses presses for a
// short pause. A press during the pause is dropped, not kept for later, and
// does not make the pause longer. The door does not watch its animation:
// it counts as open from the moment the open state is played.
//
// `BasicDoorController` sits on the door and drives the controller of its
// own object; `ButtonDoorController` is the same door worked from a button
// elsewhere, so its controller is a scene setting. They are two classes
// (not one) because the look ray of each finds only its own kind.

#include <cstdint>
#include <string>

#include "core/animation/animator.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/routine.h"
#include "core/scene_script.h"

namespace he {

class DoorToggle : public SceneScript {
public:
    Ref<Animator> doorAnim;                         // the door's animation controller
    bool doorOpen = false;                          // the open state was the last one played
    std::string openAnimationName = "DoorOpen";     // state played to open
    std::string closeAnimationName = "DoorClose";   // state played to close
    int32_t waitTimer = 1;                          // seconds of the pause after each toggle
    bool pauseInteraction = false;                  // set during the pause

    // Opens a closed door, closes an open one, unless the pause is on.
    // A key door checks its key first (doors/key_doors.h).
    virtual void PlayAnimation();

protected:
    // The fields above in their scene order, and PlayAnimation, for a class built on this one.
    template <class T>
    static void describe_toggle(ClassBuilder<T>& c);
    // The pause that follows each toggle.
    Routine PauseDoorInteraction();
};

class BasicDoorController : public DoorToggle {
public:
    static void describe(ClassBuilder<BasicDoorController>& c);

private:
    void on_create() override;
};

class ButtonDoorController : public DoorToggle {
public:
    static void describe(ClassBuilder<ButtonDoorController>& c);
};

template <class T>
void DoorToggle::describe_toggle(ClassBuilder<T>& c) {
    c.field("doorAnim", &DoorToggle::doorAnim)
        .field("doorOpen", &DoorToggle::doorOpen)
        .field("openAnimationName", &DoorToggle::openAnimationName)
        .field("closeAnimationName", &DoorToggle::closeAnimationName)
        .field("waitTimer", &DoorToggle::waitTimer)
        .field("pauseInteraction", &DoorToggle::pauseInteraction);
    c.operation("PlayAnimation", &DoorToggle::PlayAnimation);
}

}  // namespace he
