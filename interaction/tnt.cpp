#include "interaction/tnt.h"

#include "core/scene.h"
#include "core/scene_object.h"
#include "interaction/pickup_manager.h"

namespace he {

namespace {
// A second blast goes over what the first already destroyed; that is no mistake.
void destroy_if_there(const Ref<SceneObject>& ref) {
    if (ref.peek() && !ref.valid()) return;
    ref->scene().destroy(*ref);
}
}  // namespace

void TNT::on_first_frame() {
    IsPlaced = false;
    Isactive = false;
}

void TNT::on_frame() {
    boomable = glm::length(player->position() - placement().position()) <= AwakeDistance;
}

void TNT::PlaceTNT() {
    // Called straight, not through a guarded call: a drop that stops at a missing
    // reference stops this operation too, rather than leave the hand marked full.
    Ref<PickupManager>(IntractionSys->get_part<PickupManager>())->DropItem();
    PlacedTNT_z->set_active(true);
    destroy_if_there(TNT_z);
    IsPlaced = true;
    Frame->set_active(false);
}

void TNT::UStart() {
    if (!IsPlaced || !boomable) return;
    Isactive = true;
    Fx->set_active(true);
    BlastSnd->play();
    destroy_if_there(PlacedTNT_z);
    destroy_if_there(Bhola);
    DeadBhola->set_active(true);
}

void TNT::ShakeOver() {}

void TNT::describe(ClassBuilder<TNT>& c) {
    c.field("IsPlaced", &TNT::IsPlaced)
        .field("Isactive", &TNT::Isactive)
        .field("TNT_z", &TNT::TNT_z)
        .field("PlacedTNT_z", &TNT::PlacedTNT_z)
        .field("Fx", &TNT::Fx)
        .field("BlastSnd", &TNT::BlastSnd)
        .field("Frame", &TNT::Frame)
        .field("Cam", &TNT::Cam)
        .field("anim", &TNT::anim)
        .field("player", &TNT::player)
        .field("boomable", &TNT::boomable)
        .field("IntractionSys", &TNT::IntractionSys)
        .field("AwakeDistance", &TNT::AwakeDistance)
        .field("Bhola", &TNT::Bhola)
        .field("DeadBhola", &TNT::DeadBhola);
    c.operation("PlaceTNT", &TNT::PlaceTNT).operation("UStart", &TNT::UStart).operation("ShakeOver", &TNT::ShakeOver);
}
HE_REGISTER_SCRIPT(TNT);

}  // namespace he
