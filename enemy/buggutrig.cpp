#include "enemy/buggutrig.h"

namespace he {

// Armed at creation: an entry may come in a physics tick before the first frame.
void buggutrig::on_create() { AlreadyExperinced = false; }

void buggutrig::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other) || AlreadyExperinced) return;
    Bear->placement().set_position(appear_position());
    Bear->set_active(true);
    delayed_call("VapasJa", 22.0f);
    AlreadyExperinced = true;
}

void buggutrig::VapasJa() {
    Bear->placement().set_position(mean_position());
    Bear->set_active(false);
}

void buggutrig::describe(ClassBuilder<buggutrig>& c) {
    c.field("Bear", &buggutrig::Bear)
        .field("AlreadyExperinced", &buggutrig::AlreadyExperinced);
    describe_places(c);
    c.operation("VapasJa", &buggutrig::VapasJa);
}

HE_REGISTER_SCRIPT(buggutrig);

}  // namespace he
