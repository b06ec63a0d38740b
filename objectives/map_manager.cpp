/*
 * Switches the map from one marker to another: each marker operation picks a field, and
 * show_only() turns that one on and the others off. The red key's marker is chosen through
 * randomNum, which report_layout() has to fill in first. A report alone changes no marker; the map
 * moves at the next marker call.
 */
#include "objectives/map_manager.h"

namespace he {

void MapManager::MapGetLocationPlasmakey() {
    // Before the loot is laid out no marker is right, so the map stays as it is.
    const std::array<Ref<SceneObject>*, 6> by_layout{&PlasmakeyMarker1, &PlasmakeyMarker2, &PlasmakeyMarker3,
                                                     &PlasmakeyMarker4, &PlasmakeyMarker5, &PlasmakeyMarker6};
    // Keeps the index below within 0 to 5: layout 4 picks by_layout[3], which is PlasmakeyMarker4,
    // while the initial 0 would fall before the array.
    if (randomNum < 1 || randomNum > 6) return;
    show_only(*by_layout[static_cast<size_t>(randomNum - 1)]);
}

void MapManager::MarkPlasmauselocation() { show_only(UsageOfPlasma); }
void MapManager::MarkTunnellocation() { show_only(tunnelmarker); }
void MapManager::MarkTemplelocation() { show_only(markTemple); }
void MapManager::MarkTower() { show_only(markTower); }
void MapManager::MapGetLocationGrease() { show_only(GreaseMarker); }

// A number out of range is dropped and the last good one stays: after a 3, a report of 9 leaves
// randomNum at 3.
void MapManager::report_layout(int32_t layout) {
    if (layout >= 1 && layout <= 6) randomNum = layout;
}

std::array<Ref<SceneObject>*, 11> MapManager::markers() {
    return {&PlasmakeyMarker1, &PlasmakeyMarker2, &PlasmakeyMarker3, &PlasmakeyMarker4, &PlasmakeyMarker5, &PlasmakeyMarker6,
            &UsageOfPlasma,    &tunnelmarker,     &markTemple,       &markTower,        &GreaseMarker};
}

// The argument must be one of this object's own marker fields, because it is recognised by the
// field's address, not by the object it refers to. A copy would match none and hide all eleven.
void MapManager::show_only(const Ref<SceneObject>& shown) {
    for (Ref<SceneObject>* marker : markers()) (*marker)->set_active(marker == &shown);
}

void MapManager::describe(ClassBuilder<MapManager>& c) {
    c.field("PlasmakeyMarker1", &MapManager::PlasmakeyMarker1)
        .field("PlasmakeyMarker2", &MapManager::PlasmakeyMarker2)
        .field("PlasmakeyMarker3", &MapManager::PlasmakeyMarker3)
        .field("PlasmakeyMarker4", &MapManager::PlasmakeyMarker4)
        .field("PlasmakeyMarker5", &MapManager::PlasmakeyMarker5)
        .field("PlasmakeyMarker6", &MapManager::PlasmakeyMarker6)
        .field("UsageOfPlasma", &MapManager::UsageOfPlasma)
        .field("tunnelmarker", &MapManager::tunnelmarker)
        .field("markTemple", &MapManager::markTemple)
        .field("markTower", &MapManager::markTower)
        .field("GreaseMarker", &MapManager::GreaseMarker)
        .field("randomNum", &MapManager::randomNum);
    c.operation("MapGetLocationPlasmakey", &MapManager::MapGetLocationPlasmakey)
        .operation("MarkPlasmauselocation", &MapManager::MarkPlasmauselocation)
        .operation("MarkTunnellocation", &MapManager::MarkTunnellocation)
        .operation("MarkTemplelocation", &MapManager::MarkTemplelocation)
        .operation("MarkTower", &MapManager::MarkTower)
        .operation("MapGetLocationGrease", &MapManager::MapGetLocationGrease);
    // The order of the names is the mapping, as each is bound to its position: randomone passes 1,
    // randomthirteen passes 13.
    int32_t layout = 1;
    for (const char* name : {"randomone", "randomtwo", "randomthree", "randomfour", "randomfive", "randomsix", "randomseven",
                             "randomeight", "randomnine", "randomten", "randomeleven", "randomtwelve", "randomthirteen"})
        c.operation(name, &MapManager::report_layout, layout++);
}

HE_REGISTER_SCRIPT(MapManager);

}  // namespace he
