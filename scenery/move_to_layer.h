#pragma once
// Puts an object, and by default its whole subtree, on one layer at creation.

#include <cstdint>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class MoveToLayer : public SceneScript {
public:
    int32_t layer = 31;            // target layer, 0..31
    bool alsoMoveChildren = true;  // also every descendant

    static void describe(ClassBuilder<MoveToLayer>& c);

private:
    void on_create() override;
};

}  // namespace he
