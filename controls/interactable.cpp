/*
 * Gives the button its reactions: a press or release swaps the renderer's material, and the gaze
 * scales the object up and back.
 */
#include "controls/interactable.h"

#include "core/render/mesh_renderer.h"
#include "core/render/resource_fields.h"
#include "core/scene_object.h"

namespace he {

namespace {
constexpr float kGazeGrowth = 1.1f;

// A button without a renderer throws on its first press or release, naming the object's path.
MeshRenderer& renderer_of(SceneObject& o) {
    MeshRenderer* r = o.get_part<MeshRenderer>();
    if (!r) throw MissingReference("no renderer on " + o.path());
    return *r;
}
}  // namespace

HE_REGISTER_SCRIPT(Interactable);

void InteratableButton::Trigger_Down() { renderer_of(object()).set_shared_material(triggerDownMat); }
void InteratableButton::Trigger_Up() { renderer_of(object()).set_shared_material(triggerUpMat); }

// Growing and shrinking by the same factor leaves the size as it was.
void InteratableButton::Gaze_In() { placement().set_local_scale(placement().local_scale() * kGazeGrowth); }
// Relies on one Gaze_In before each Gaze_Out: scale 1 goes to 1.1 and back, while two in a row
// would reach 1.21.
void InteratableButton::Gaze_Out() { placement().set_local_scale(placement().local_scale() / kGazeGrowth); }

void InteratableButton::describe(ClassBuilder<InteratableButton>& c) {
    c.field("triggerDownMat", &InteratableButton::triggerDownMat).field("triggerUpMat", &InteratableButton::triggerUpMat);
    Interactable::describe(c);
}
HE_REGISTER_SCRIPT(InteratableButton);

}  // namespace he
