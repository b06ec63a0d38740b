#pragma once
// The intro's cut: sixteen seconds in, the crying figure gives way to the
// dying one and the panel comes up; the panel's control returns to the menu.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class pilotanim : public SceneScript {
public:
    static constexpr float kCutTime = 16.0f;  // game seconds from the first frame to the cut
    static constexpr int kMenuScene = 0;      // build index of the menu

    Ref<SceneObject> Crying;  // shown first; hidden at the cut
    Ref<SceneObject> dyeing;  // shown at the cut
    Ref<SceneObject> panel;   // shown at the cut

    static void describe(ClassBuilder<pilotanim>& c);

    // Back to the menu at once.
    void loadScene();

private:
    void on_first_frame() override;
    // The cut.
    void chapdate();
};

}  // namespace he
