#include "core/ui/button.h"

#include "core/hook_dispatch.h"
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

namespace {
SceneScript* script_of_class(SceneObject& target, const std::string& name) {
    for (SceneScript* s : target.get_parts<SceneScript>())
        if (!s->destroyed() && s->part_class().name() == name) return s;
    return nullptr;
}
}  // namespace

bool Button::click() {
    if (!interactable_ || destroyed() || !object().active_in_hierarchy()) return false;
    Host& h = host();
    const uint64_t epoch = h.scene_epoch();
    const std::string where = object().path();
    // A binding may change the list (or destroy the button): run the list as it was at the press.
    const std::vector<ButtonBinding> bindings = on_click_;
    for (const ButtonBinding& b : bindings) {
        SceneObject* target = b.target.get_if();
        if (!target) {
            h.log().warning("button " + where + ": binding " + b.script + "." + b.operation + " has no target object", where);
            continue;
        }
        SceneScript* script = script_of_class(*target, b.script);
        if (!script) {
            h.log().warning("button " + where + ": no " + b.script + " on " + target->path() + " for " + b.operation, where);
            continue;
        }
        HookDispatch::call(*script, b.operation);
        if (h.settle() || h.scene_epoch() != epoch) break;
    }
    return true;
}

}  // namespace he
