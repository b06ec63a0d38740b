/*
 * Caches this object's Animator on the first frame, replacing whatever the field held, so that
 * Open_Trapdoor can set its parameter without another lookup.
 */
#include "interaction/trapdoor_corol.h"

#include "core/scene_object.h"

namespace he {

void Trapdoor_corol::on_first_frame() { animator.reset(object().get_part<Animator>()); }

void Trapdoor_corol::Open_Trapdoor() { animator->set_bool("TrapdoorOpened", true); }

void Trapdoor_corol::describe(ClassBuilder<Trapdoor_corol>& c) {
    c.field("animator", &Trapdoor_corol::animator);
    c.operation("Open_Trapdoor", &Trapdoor_corol::Open_Trapdoor);
}
HE_REGISTER_SCRIPT(Trapdoor_corol);

}  // namespace he
