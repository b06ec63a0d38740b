#pragma once
// Marks an object whose colliders (its own and its children's) move or come
// and go: a door, a gate. The bake cuts nothing for them; the floor they
// stand on at the bake becomes doorway polygons of its own, and the
// navigation service closes a doorway polygon to agents while an active
// obstacle stands on it, and opens it when the door swings away or the gate
// is taken down. Agents re-plan when that changes.

#include "core/math.h"
#include "core/navigation/nav_build_input.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;
class SceneObject;

class NavObstacle : public Part {
public:
    static const char* kind_name() { return "navigation obstacle"; }
    static void describe(ClassBuilder<NavObstacle>& c);

    // The world bounds of the solid colliders on the object and below; false when it has none.
    bool bounds(NavBox& out) const;
    // Whether one of those colliders comes within `clearance` of `point`
    // across, and within `rise` of its height: the shape's own box, turned
    // as it is turned, not its bounds (a door swung open stands aside).
    bool covers(Vec3 point, float clearance, float rise) const;

    // The obstacle carrying `o`: one on the object or its nearest ancestor that has one.
    static NavObstacle* carrying(const SceneObject& o);

private:
    void on_part_activated() override;
    void on_part_deactivated() override;
};

}  // namespace he
