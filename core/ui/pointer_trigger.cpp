/*
 * Runs a control's lists of named operations on pointer press and release; both hooks hand their
 * list to the same binding runner, labelled with the object's path.
 */
#include "core/ui/pointer_trigger.h"

#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void PointerTrigger::describe(ClassBuilder<PointerTrigger>& c) {
    c.field("onPointerDown", &PointerTrigger::onPointerDown).field("onPointerUp", &PointerTrigger::onPointerUp);
}
HE_REGISTER_SCRIPT(PointerTrigger);

void PointerTrigger::on_pointer_down(const PointerEvent&) { run_bindings(host(), "pointer trigger", object().path(), onPointerDown); }

void PointerTrigger::on_pointer_up(const PointerEvent&) { run_bindings(host(), "pointer trigger", object().path(), onPointerUp); }

}  // namespace he
