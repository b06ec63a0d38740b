/*
 * Describes the button's stored fields, guards its click and clears the pressed flag when it is
 * disabled; PointerRouter sets that flag.
 */
#include "core/ui/button.h"

#include "core/host.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable_);
    c.field("onClick", &Button::on_click_);
}

HE_REGISTER_PART(Button);

void Button::set_interactable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Button::click() {
    // Tested at the click, so a button disabled or hidden after the press runs nothing.
    if (!interactable_ || destroyed() || !object().active_in_hierarchy()) return false;
    run_bindings(host(), "button", object().path(), on_click_);
    return true;
}

}  // namespace he
