/*
 * Moves the seven loot items to one row of a fixed position table. The first frame only queues
 * SetUpLoot by name; when that runs, it draws a layout number, places the items and hands the same
 * number to the map object. The map picks its red key marker from that number, so items and map
 * have to share a single draw.
 */
#include "objectives/loot_system.h"

#include <string>

#include "core/host.h"
#include "objectives/map_manager.h"

namespace he {

// The columns must keep the order of the items array in SetUpLoot. Gold_Key has just two places:
// odd layouts use the one at x -75.01, even ones the one at x -99.48.
const std::array<std::array<Vec3, 7>, 6> loot_system::kLayouts{{
    // TNT, Grease_Can, Boom_Remote, Screw_Driver, Hammer, Red_Key, Gold_Key
    {{{-115.86f, 0.516f, -45.08f}, {-37.836f, 0.615f, -7.62f}, {-36.301f, 1.538f, -10.608f}, {-22.542f, 1.601f, -3.253f},
      {-37.337f, 0.453f, 12.303f}, {-34.555f, 0.6665f, -10.876f}, {-75.01f, 0.1f, 39.29f}}},
    {{{11.8f, 0.516f, 3.7f}, {-13.61f, 4.48f, -8.46f}, {-43.719f, 1.548f, -23.605f}, {-17.771f, 5.1f, -2.322f},
      {-19.203f, 0.1f, 1.906f}, {-21.17f, 0.6665f, -8.75f}, {-99.48f, 0.1f, 10.61f}}},
    {{{-16.35f, 5.15f, -8.12f}, {-12.95f, 11.326f, -6.58f}, {-22.566f, 1.602f, -3.322f}, {10.841f, 5.7058f, -6.685f},
      {-55.03f, 0.035f, 40.72f}, {-19.68f, 4.524f, -1.1f}, {-75.01f, 0.1f, 39.29f}}},
    {{{-55.21f, 0.516f, 40.4f}, {12.52f, 0.013f, -8.55f}, {-18.064f, 5.762f, -4.756f}, {-7.823f, 5.337f, -8.739f},
      {-96.07f, 2.031f, -32.74f}, {-14.922f, 5.153f, 1.254f}, {-99.48f, 0.1f, 10.61f}}},
    {{{-33.22f, 5.36f, -21.83f}, {-30.288f, 0.635f, -13.731f}, {-22.496f, 11.185f, 2.826f}, {-7.673f, 11.4751f, -5.591f},
      {-83.007f, 0.0407f, -49.593f}, {-14.718f, 5.2568f, -7.091f}, {-75.01f, 0.1f, 39.29f}}},
    {{{-69.1f, 2.59f, -67.13f}, {-99.314f, 2.02f, -29.483f}, {-10.214f, 11.123f, 2.336f}, {-34.19f, 4.7221f, -18.31f},
      {-46.46f, 0.0407f, -29.26f}, {-19.576f, 4.524f, -8.262f}, {-99.48f, 0.1f, 10.61f}}},
}};

// The string has to match the operation name registered in describe().
void loot_system::on_first_frame() { delayed_call("SetUpLoot", 1.0f); }

void loot_system::SetUpLoot() {
    const int layout = host().random().range(1, 7);
    log().info(std::to_string(layout), object().path());

    // Only the position changes: rotation and parent stay as the scene made them.
    const std::array<Ref<SceneObject>*, 7> items{&TNT, &Grease_Can, &Boom_Remote, &Screw_Driver, &Hammer, &Red_Key, &Gold_Key};
    // Layouts count from 1 and rows from 0: layout 3 reads row 2, so Red_Key, at index 5, goes to
    // (-19.68, 4.524, -1.1).
    const auto& places = kLayouts[static_cast<size_t>(layout - 1)];
    for (size_t i = 0; i < items.size(); ++i) (*items[i])->placement().set_position(places[i]);

    // Inside this class the field MapManager hides the class of the same name, hence the he::
    // qualifier.
    Ref<he::MapManager> map(MapManager->get_part<he::MapManager>());
    map->report_layout(layout);
}

void loot_system::describe(ClassBuilder<loot_system>& c) {
    c.field("TNT", &loot_system::TNT)
        .field("Grease_Can", &loot_system::Grease_Can)
        .field("Boom_Remote", &loot_system::Boom_Remote)
        .field("Screw_Driver", &loot_system::Screw_Driver)
        .field("Hammer", &loot_system::Hammer)
        .field("Red_Key", &loot_system::Red_Key)
        .field("Gold_Key", &loot_system::Gold_Key)
        .field("MapManager", &loot_system::MapManager);
    c.operation("SetUpLoot", &loot_system::SetUpLoot);
}

HE_REGISTER_SCRIPT(loot_system);

}  // namespace he
