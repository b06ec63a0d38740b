#pragma once
// Lays out the seven loot items once per scene load: a second after the
// start it draws one of six fixed layouts and puts every item at that
// layout's place, then tells the map which layout it drew. One draw picks a
// whole layout, so two items never share a place by chance.

#include <array>

#include "core/field_types.h"
#include "core/math.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

class loot_system : public SceneScript {
public:
    // World positions by layout (1 to 6), items in the order of the fields below.
    static const std::array<std::array<Vec3, 7>, 6> kLayouts;

    Ref<SceneObject> TNT;           // loot item
    Ref<SceneObject> Grease_Can;    // loot item
    Ref<SceneObject> Boom_Remote;   // loot item, the detonator
    Ref<SceneObject> Screw_Driver;  // loot item
    Ref<SceneObject> Hammer;        // loot item
    Ref<SceneObject> Red_Key;       // loot item, the plasma key
    Ref<SceneObject> Gold_Key;      // loot item
    Ref<SceneObject> MapManager;    // the object holding the MapManager told of the layout

    static void describe(ClassBuilder<loot_system>& c);

    // Draws a layout, moves the items there and reports the layout to the map.
    void SetUpLoot();

private:
    void on_first_frame() override;
};

}  // namespace he
