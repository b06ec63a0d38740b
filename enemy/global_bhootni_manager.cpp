/*
 * Registers GlobalBhootniManager as a script, which lets scenes attach it.
 */
#include "enemy/global_bhootni_manager.h"

namespace he {

HE_REGISTER_SCRIPT(GlobalBhootniManager);

}  // namespace he
