/*
 * Turns each row of a table into a named operation that swings one door once. describe registers
 * the fields, then one operation per row, and that operation hands the row's door, flag and angle
 * to open, which does the turn.
 */
#include "interaction/door_tag_manager.h"

#include "core/scene_object.h"

namespace he {

namespace {
using M = door_tag_manager;
// Member pointers name the fields without an instance, so one constant table serves every script
// object.
struct DoorRow {
    const char* operation;
    Ref<SceneObject> M::* door;
    bool M::* opened;
    float degrees;
};
// Which operation opens which door, and how far it swings.
constexpr DoorRow kDoors[] = {
    {"OpenDoor1", &M::door_1, &M::isOpened1, 80.0f},         {"OpenDoor2", &M::doorS_2, &M::isOpened2, 80.0f},
    {"OpenDoor2_1", &M::doorS_2_1, &M::isOpened2_1, 80.0f}, {"OpenDoor2_2", &M::doorS_2_2, &M::isOpened2_2, 80.0f},
    {"OpenDoor3", &M::doorS_3, &M::isOpened3, -70.0f},      {"OpenDoor3_1", &M::doorS_3_1, &M::isOpened3_1, 70.0f},
};
}  // namespace

void door_tag_manager::open(const Ref<SceneObject>& door, bool& opened, float degrees) {
    if (opened) return;
    // The reference leads to the script's own field: after OpenDoor3 has turned its door by -70
    // degrees, isOpened3 is true and a second call returns above.
    opened = true;
    door->placement().turn(axis::up, degrees);
}

void door_tag_manager::describe(ClassBuilder<door_tag_manager>& c) {
    c.field("door_1", &M::door_1)
        .field("doorS_2", &M::doorS_2)
        .field("doorS_2_1", &M::doorS_2_1)
        .field("doorS_2_2", &M::doorS_2_2)
        .field("doorS_3", &M::doorS_3)
        .field("doorS_3_1", &M::doorS_3_1)
        .field("isOpened1", &M::isOpened1)
        .field("isOpened2", &M::isOpened2)
        .field("isOpened2_1", &M::isOpened2_1)
        .field("isOpened2_2", &M::isOpened2_2)
        .field("isOpened3", &M::isOpened3)
        .field("isOpened3_1", &M::isOpened3_1);
    for (const DoorRow& row : kDoors)
        c.operation(row.operation, [row](M& m) { m.open(m.*row.door, m.*row.opened, row.degrees); });
}
HE_REGISTER_SCRIPT(door_tag_manager);

}  // namespace he
