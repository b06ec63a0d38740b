#pragma once
// Hides nine screen objects when the scene starts, whatever the scene stored for them.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class phone_UI_CONTROLER : public SceneScript {
public:
    Ref<SceneObject> g1;  // hidden at the start
    Ref<SceneObject> g2;  // hidden at the start
    Ref<SceneObject> g3;  // hidden at the start
    Ref<SceneObject> g4;  // hidden at the start
    Ref<SceneObject> g5;  // hidden at the start
    Ref<SceneObject> g6;  // hidden at the start
    Ref<SceneObject> g7;  // hidden at the start
    Ref<SceneObject> g8;  // hidden at the start
    Ref<SceneObject> g9;  // hidden at the start

    static void describe(ClassBuilder<phone_UI_CONTROLER>& c);

private:
    void on_first_frame() override;
};

}  // namespace he
