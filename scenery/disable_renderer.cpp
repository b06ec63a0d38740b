#include "scenery/disable_renderer.h"

#include "core/render/mesh_renderer.h"
#include "core/scene_object.h"

namespace he {

// An object without a renderer is a missing reference: one error line says so.
void DisableRenderer::on_first_frame() { Ref<MeshRenderer>(object().get_part<MeshRenderer>())->enabled = false; }

HE_REGISTER_SCRIPT(DisableRenderer);

}  // namespace he
