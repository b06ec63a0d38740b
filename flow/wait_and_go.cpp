#include "flow/wait_and_go.h"

#include "core/host.h"

namespace he {

void wait_and_go::on_first_frame() { start_routine(waitAndGo()); }

Routine wait_and_go::waitAndGo() {
    co_await wait_seconds(kWait);
    host().load_scene(kGameScene);
}

// The routine takes a wait between its steps, so it is started by the first frame rather than called by name.
void wait_and_go::describe(ClassBuilder<wait_and_go>&) {}

HE_REGISTER_SCRIPT(wait_and_go);

}  // namespace he
