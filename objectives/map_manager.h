#pragma once
// The map's markers: at any time one of the eleven is meant to be shown, the
// one for the current objective. The red key lies somewhere else in each loot
// layout, so its marker depends on the layout that loot_system reports.

#include <array>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

class MapManager : public SceneScript {
public:
    Ref<SceneObject> PlasmakeyMarker1;  // the red key's place in loot layout 1
    Ref<SceneObject> PlasmakeyMarker2;  // ... in layout 2
    Ref<SceneObject> PlasmakeyMarker3;  // ... in layout 3
    Ref<SceneObject> PlasmakeyMarker4;  // ... in layout 4
    Ref<SceneObject> PlasmakeyMarker5;  // ... in layout 5
    Ref<SceneObject> PlasmakeyMarker6;  // ... in layout 6
    Ref<SceneObject> UsageOfPlasma;     // where the plasma key is used
    Ref<SceneObject> tunnelmarker;      // the tunnel
    Ref<SceneObject> markTemple;        // the temple
    Ref<SceneObject> markTower;         // the tower
    Ref<SceneObject> GreaseMarker;      // the grease
    int32_t randomNum = 0;              // the loot layout drawn, 1 to 6; 0 until loot_system reports

    static void describe(ClassBuilder<MapManager>& c);

    // Shows the red key's marker of the layout drawn; before the draw it changes nothing.
    void MapGetLocationPlasmakey();
    // Shows the marker of the plasma panel.
    void MarkPlasmauselocation();
    // Shows the tunnel's marker.
    void MarkTunnellocation();
    // Shows the temple's marker.
    void MarkTemplelocation();
    // Shows the tower's marker.
    void MarkTower();
    // Shows the grease's marker.
    void MapGetLocationGrease();

    // loot_system reports the layout it drew, 1 to 6 (by name: randomone ...
    // randomsix). Scenes also bind randomseven ... randomthirteen; there are only
    // six layouts, so those change nothing.
    void report_layout(int32_t layout);

private:
    // The eleven markers in declared order.
    std::array<Ref<SceneObject>*, 11> markers();
    // Shows `shown` and hides the other ten, in declared order; a missing
    // marker ends the switch there.
    void show_only(const Ref<SceneObject>& shown);
};

}  // namespace he
