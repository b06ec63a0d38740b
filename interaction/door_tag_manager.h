#pragma once
// Six scripted doors, opened once each by a screen button. A door turns at
// once about its own up axis; nothing closes it again. The one-shot flag is
// set before the turn, so a door whose reference is missing stays shut for
// good instead of trying again on every press.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class door_tag_manager : public SceneScript {
public:
    Ref<SceneObject> door_1;     // door 1
    Ref<SceneObject> doorS_2;    // door 2
    Ref<SceneObject> doorS_2_1;  // door 3
    Ref<SceneObject> doorS_2_2;  // door 4
    Ref<SceneObject> doorS_3;    // the door without a prompt of its own; it swings the other way
    Ref<SceneObject> doorS_3_1;  // the main door
    bool isOpened1 = false;      // door_1 has been opened
    bool isOpened2 = false;      // doorS_2 has been opened
    bool isOpened2_1 = false;    // doorS_2_1 has been opened
    bool isOpened2_2 = false;    // doorS_2_2 has been opened
    bool isOpened3 = false;      // doorS_3 has been opened
    bool isOpened3_1 = false;    // doorS_3_1 has been opened

    // OpenDoor1, OpenDoor2, OpenDoor2_1, OpenDoor2_2, OpenDoor3 and OpenDoor3_1
    // are registered from the table of doors in the source file.
    static void describe(ClassBuilder<door_tag_manager>& c);

private:
    // Turns `door` by `degrees` about its own up axis unless `opened` says it already was.
    void open(const Ref<SceneObject>& door, bool& opened, float degrees);
};

}  // namespace he
