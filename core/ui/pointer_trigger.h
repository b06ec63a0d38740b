#pragma once
// Binds a screen control's press and release to operations by name, the way
// a button binds its click: a hold control (a touchpad switched on while a
// finger is down) needs both edges, not just the click. It sits on the
// control's object beside the control's image.

#include <vector>

#include "core/scene_script.h"
#include "core/ui/button_binding.h"

namespace he {

class PointerTrigger : public SceneScript {
public:
    std::vector<ButtonBinding> onPointerDown;  // run, in order, when a pointer presses the control
    std::vector<ButtonBinding> onPointerUp;    // run, in order, when that pointer lets go (or is cancelled)

    static void describe(ClassBuilder<PointerTrigger>& c);

private:
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

}  // namespace he
