#include "enemy/floortrigenter.h"

namespace he {

HE_REGISTER_SCRIPT(floortrigenter);

}  // namespace he
