/*
 * Has no hook of its own: nirmala is switched on when the scene calls the registered operation
 * animate.
 */
#include "flow/pagalpanti.h"

#include "core/scene_object.h"

namespace he {

void pagalpanti::animate() { nirmala->set_active(true); }

void pagalpanti::describe(ClassBuilder<pagalpanti>& c) {
    c.field("nirmala", &pagalpanti::nirmala);
    c.operation("animate", &pagalpanti::animate);
}

HE_REGISTER_SCRIPT(pagalpanti);

}  // namespace he
