#include "enemy/halfbtrig.h"

namespace he {

// Armed at creation: an entry may come in a physics tick before the first frame.
void halfbtrig::on_create() { AlreadyExperinced = false; }

void halfbtrig::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other) || AlreadyExperinced) return;
    Wall->set_active(false);
    Walltwo->set_active(true);
    AlreadyExperinced = true;
    Bear->set_active(true);
}

void halfbtrig::describe(ClassBuilder<halfbtrig>& c) {
    c.field("Wall", &halfbtrig::Wall)
        .field("Walltwo", &halfbtrig::Walltwo)
        .field("Bear", &halfbtrig::Bear)
        .field("AlreadyExperinced", &halfbtrig::AlreadyExperinced);
    describe_places(c);
}

HE_REGISTER_SCRIPT(halfbtrig);

}  // namespace he
