/*
 * Swaps the active state of two scene objects in one operation; calling it again gives the same
 * result.
 */
#include "interaction/garage_gate.h"

#include "core/scene_object.h"

namespace he {

void garage_gate::OpenGate() {
    Gate->set_active(false);
    gateopenwala->set_active(true);
}

void garage_gate::describe(ClassBuilder<garage_gate>& c) {
    c.field("Gate", &garage_gate::Gate).field("gateopenwala", &garage_gate::gateopenwala);
    c.operation("OpenGate", &garage_gate::OpenGate);
}
HE_REGISTER_SCRIPT(garage_gate);

}  // namespace he
