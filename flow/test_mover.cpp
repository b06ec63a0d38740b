/*
 * Sets an absolute position, so calling nacho twice leaves nachoBOX at the same spot.
 */
#include "flow/test_mover.h"

#include "core/scene_object.h"

namespace he {

void TEST::nacho() { nachoBOX->placement().set_position(kSpot); }

void TEST::describe(ClassBuilder<TEST>& c) {
    c.field("nachoBOX", &TEST::nachoBOX);
    c.operation("nacho", &TEST::nacho);
}

HE_REGISTER_SCRIPT(TEST);

}  // namespace he
