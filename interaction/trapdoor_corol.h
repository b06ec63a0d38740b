#pragma once
// The trapdoor: its own animation controller opens it once the
// "TrapdoorOpened" parameter is set, and it stays open.

#include "core/animation/animator.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Trapdoor_corol : public SceneScript {
public:
    static void describe(ClassBuilder<Trapdoor_corol>& c);

    // Sets "TrapdoorOpened" on the trapdoor's controller.
    void Open_Trapdoor();

private:
    void on_first_frame() override;

    Ref<Animator> animator;  // the controller of this object, taken on the first frame
};

}  // namespace he
