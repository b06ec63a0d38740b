/*
 * Registers the pointer-recording script in one source file, since several tests include the
 * header.
 */
#include "ui_fixture.h"

namespace he::testing {
HE_REGISTER_SCRIPT(UiTestPointerLog);
}  // namespace he::testing
