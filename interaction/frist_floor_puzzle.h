#pragma once
// The holder of the first-floor letter puzzle. Its five flags, one per
// letter mold, and its box are scene settings that no operation touches:
// what a letter button does and what the solved puzzle opens are carried
// by the scene's own bindings.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class fristfloorpuzzlemanagement : public SceneScript {
public:
    bool B = false;        // the mold B
    bool R = false;        // the mold R
    bool A = false;        // the mold A
    bool I = false;        // the mold I
    bool N = false;        // the mold N
    Ref<SceneObject> Box;  // the box the puzzle belongs to

    static void describe(ClassBuilder<fristfloorpuzzlemanagement>& c);

    // Bound by scenes when the puzzle is solved; it has nothing of its own to do.
    void Completed();
};

}  // namespace he
