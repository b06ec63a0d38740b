#pragma once
// A screen button: while it is interactable, a release over it after a
// press on it runs its bindings in order. It takes pointers whether or not
// it is interactable, so a disabled button still shields what lies below.

#include <vector>

#include "core/part.h"
#include "core/ui/button_binding.h"

namespace he {

class Button : public Part {
public:
    static const char* kind_name() { return "button"; }
    static void describe(ClassBuilder<Button>& c);

    // The button's enabled flag: a button that is not interactable ignores presses.
    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // What a press does, in order.
    const std::vector<ButtonBinding>& on_click() const { return on_click_; }
    std::vector<ButtonBinding>& on_click() { return on_click_; }
    // Held down by a pointer right now: the renderer shows the pressed look.
    bool pressed() const { return pressed_; }

    // Runs the bindings now if the button is interactable and shown; true when it ran them.
    // A binding whose target, script or operation is missing does nothing;
    // a binding that loads a scene ends the run.
    bool click();

private:
    friend class PointerRouter;
    void on_part_deactivated() override { pressed_ = false; }

    bool interactable_ = true;
    std::vector<ButtonBinding> on_click_;
    bool pressed_ = false;
};

}  // namespace he
