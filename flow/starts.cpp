/*
 * Takes no hook: the load happens when the scene calls NextScene.
 */
#include "flow/starts.h"

#include "core/host.h"

namespace he {

void sTARTs::NextScene() { host().load_scene(kIntroScene); }

void sTARTs::describe(ClassBuilder<sTARTs>& c) { c.operation("NextScene", &sTARTs::NextScene); }

HE_REGISTER_SCRIPT(sTARTs);

}  // namespace he
