#include "flow/phone_ui_controler.h"

#include "core/scene_object.h"

namespace he {

// One after another, so a missing one leaves those before it hidden and those after it as they were.
void phone_UI_CONTROLER::on_first_frame() {
    for (Ref<SceneObject>* g : {&g1, &g2, &g3, &g4, &g5, &g6, &g7, &g8, &g9}) (*g)->set_active(false);
}

void phone_UI_CONTROLER::describe(ClassBuilder<phone_UI_CONTROLER>& c) {
    c.field("g1", &phone_UI_CONTROLER::g1)
        .field("g2", &phone_UI_CONTROLER::g2)
        .field("g3", &phone_UI_CONTROLER::g3)
        .field("g4", &phone_UI_CONTROLER::g4)
        .field("g5", &phone_UI_CONTROLER::g5)
        .field("g6", &phone_UI_CONTROLER::g6)
        .field("g7", &phone_UI_CONTROLER::g7)
        .field("g8", &phone_UI_CONTROLER::g8)
        .field("g9", &phone_UI_CONTROLER::g9);
}

HE_REGISTER_SCRIPT(phone_UI_CONTROLER);

}  // namespace he
