#pragma once
// A scene author's test hook: puts one object at a fixed place far off in the level.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class TEST : public SceneScript {
public:
    static constexpr Vec3 kSpot{490.53f, 1.0f, 439.0f};  // where nacho puts nachoBOX

    Ref<SceneObject> nachoBOX;  // the object to move

    static void describe(ClassBuilder<TEST>& c);

    // Sets nachoBOX's world position to the spot.
    void nacho();
};

}  // namespace he
