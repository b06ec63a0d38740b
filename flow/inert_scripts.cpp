/*
 * Registers the empty script classes, which scenes attach by name.
 */
#include "flow/inert_scripts.h"

namespace he {

HE_REGISTER_SCRIPT(EscapeChamber);
HE_REGISTER_SCRIPT(NextDay);
HE_REGISTER_SCRIPT(hellohgj);
HE_REGISTER_SCRIPT(grendtrig);
HE_REGISTER_SCRIPT(NewBehaviourScript);

}  // namespace he
