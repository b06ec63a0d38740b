/*
 * Enabling hides the listed objects and remembers them in hidden_; disabling shows those again and
 * empties the list.
 */
#include "flow/replaces_controls.h"

#include "core/scene_object.h"

namespace he {

void ReplacesControls::on_enable() {
    for (Ref<SceneObject>& r : Replaced) {
        SceneObject* o = r.get_if();
        // Objects already off are not remembered, so on_disable will not show them.
        if (!o || !o->active_self()) continue;
        o->set_active(false);
        hidden_.push_back(r);
    }
}

void ReplacesControls::on_disable() {
    for (Ref<SceneObject>& r : hidden_)
        if (SceneObject* o = r.get_if()) o->set_active(true);
    hidden_.clear();
}

void ReplacesControls::describe(ClassBuilder<ReplacesControls>& c) {
    c.field("Replaced", &ReplacesControls::Replaced);
}

HE_REGISTER_SCRIPT(ReplacesControls);

}  // namespace he
