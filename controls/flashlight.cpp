/*
 * Switches a lamp object through its active flag, with every operation passing through one setter
 * that also plays the click.
 */
#include "controls/flashlight.h"

#include "core/scene_object.h"

namespace he {

// Bypasses set_on, so the scene starts without a click.
void Flashlight::on_first_frame() { Lamp->set_active(StartsOn); }

void Flashlight::Toggle() { set_on(!Lamp->active_self()); }
void Flashlight::SwitchOn() { set_on(true); }
void Flashlight::SwitchOff() { set_on(false); }

// Clicks even when the lamp is already in the asked state.
void Flashlight::set_on(bool on) {
    Lamp->set_active(on);
    // The click is a nicety: a lamp without one still switches.
    if (SoundSource* click = Click.get_if()) click->play();
}

void Flashlight::describe(ClassBuilder<Flashlight>& c) {
    c.field("Lamp", &Flashlight::Lamp).field("Click", &Flashlight::Click).field("StartsOn", &Flashlight::StartsOn);
    c.operation("Toggle", &Flashlight::Toggle).operation("SwitchOn", &Flashlight::SwitchOn).operation("SwitchOff", &Flashlight::SwitchOff);
}

HE_REGISTER_SCRIPT(Flashlight);

}  // namespace he
