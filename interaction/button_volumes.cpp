/*
 * Switches a referenced button object on and off as colliders enter and leave. Trig_Btn and trig
 * hide theirs on the first frame; TrigExit does not, so alone it leaves the button as the scene
 * set it until an exit.
 */
#include "interaction/button_volumes.h"

#include "core/scene_object.h"

namespace he {

void Trig_Btn::on_first_frame() {
    button_visible = false;
    ProBTN->set_active(false);
}

void Trig_Btn::on_trigger_enter(Collider&) {
    // While button_visible is set, further entries change nothing.
    if (!object().compare_tag("Player") || button_visible) return;
    button_visible = true;
    ProBTN->set_active(true);
}

void Trig_Btn::on_trigger_exit(Collider&) {
    button_visible = false;
    ProBTN->set_active(false);
}

void Trig_Btn::describe(ClassBuilder<Trig_Btn>& c) {
    c.field("ProBTN", &Trig_Btn::ProBTN).field("button_visible", &Trig_Btn::button_visible);
}
HE_REGISTER_SCRIPT(Trig_Btn);

void trig::on_first_frame() { Button->set_active(false); }

void trig::on_trigger_enter(Collider&) { Button->set_active(true); }

void trig::describe(ClassBuilder<trig>& c) { c.field("Button", &trig::Button); }
HE_REGISTER_SCRIPT(trig);

void TrigExit::on_trigger_exit(Collider&) { Button->set_active(false); }

void TrigExit::describe(ClassBuilder<TrigExit>& c) { c.field("Button", &TrigExit::Button); }
HE_REGISTER_SCRIPT(TrigExit);

}  // namespace he
