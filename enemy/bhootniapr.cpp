#include "enemy/bhootniapr.h"

namespace he {

// Armed at creation: an entry may come in a physics tick before the first frame.
void bhootniapr::on_create() { AlreadyExperinced = false; }

void bhootniapr::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other) || AlreadyExperinced) return;
    Bear->set_active(true);
    AlreadyExperinced = true;
}

void bhootniapr::describe(ClassBuilder<bhootniapr>& c) {
    c.field("Bear", &bhootniapr::Bear)
        .field("AlreadyExperinced", &bhootniapr::AlreadyExperinced);
    describe_places(c);
}

HE_REGISTER_SCRIPT(bhootniapr);

}  // namespace he
