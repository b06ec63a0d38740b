/*
 * Registers five flags and a box reference as fields, plus one operation with an empty body, so
 * invoking it changes nothing here.
 */
#include "interaction/frist_floor_puzzle.h"

namespace he {

void fristfloorpuzzlemanagement::Completed() {}

void fristfloorpuzzlemanagement::describe(ClassBuilder<fristfloorpuzzlemanagement>& c) {
    using F = fristfloorpuzzlemanagement;
    c.field("B", &F::B).field("R", &F::R).field("A", &F::A).field("I", &F::I).field("N", &F::N).field("Box", &F::Box);
    c.operation("Completed", &F::Completed);
}
HE_REGISTER_SCRIPT(fristfloorpuzzlemanagement);

}  // namespace he
