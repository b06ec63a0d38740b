/*
 * Takes no hook: the sound starts when the scene calls billapakado.
 */
#include "flow/swagat.h"

namespace he {

void swagat::billapakado() { sound->play(); }

void swagat::describe(ClassBuilder<swagat>& c) {
    c.field("sound", &swagat::sound);
    c.operation("billapakado", &swagat::billapakado);
}

HE_REGISTER_SCRIPT(swagat);

}  // namespace he
