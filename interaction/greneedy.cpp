#include "interaction/greneedy.h"

#include "core/scene_object.h"
#include "interaction/pickup_manager.h"

namespace he {

void Greneedy::on_first_frame() { rb.reset(Grend->get_part<RigidBody>()); }

void Greneedy::throwit() {
    // Called straight, not through a guarded call: a drop that stops at a missing
    // reference stops this operation too, rather than leave the hand marked full.
    Ref<PickupManager>(IntractionSystem->get_part<PickupManager>())->DropItem();
    // Set after the drop, so a thrown held item leaves at the throw's speed, not the drop's.
    rb->set_velocity(placement().forward() * kThrowSpeed);
}

void Greneedy::describe(ClassBuilder<Greneedy>& c) {
    c.field("IntractionSystem", &Greneedy::IntractionSystem)
        .field("Grend", &Greneedy::Grend)
        .field("Monster", &Greneedy::Monster)
        .field("wall", &Greneedy::wall)
        .field("fx", &Greneedy::fx)
        .field("rb", &Greneedy::rb);
    c.operation("throwit", &Greneedy::throwit);
}
HE_REGISTER_SCRIPT(Greneedy);

}  // namespace he
