/*
 * Builds one table of cull distances on the first frame and gives it to the camera on the same
 * object; without a camera it does nothing.
 */
#include "scenery/cull_distances.h"

#include "core/render/camera.h"

namespace he {

void CullDistances::on_first_frame() {
    Camera* camera = object().get_part<Camera>();
    if (!camera) return;
    std::vector<float> distances(Camera::kLayers, 0.0f);
    // Listed layers keep the initial 0. A listed number that is no camera layer matches no entry
    // and has no effect.
    for (int i = 0; i < Camera::kLayers; ++i)
        if (!Contains(i, alwaysVisibleLayers)) distances[static_cast<size_t>(i)] = maxDistance;
    camera->set_layer_cull_distances(std::move(distances));
    camera->layer_cull_spherical = true;
}

bool CullDistances::Contains(int x, const std::vector<int32_t>& y) {
    for (int32_t v : y)
        if (v == x) return true;
    return false;
}

void CullDistances::describe(ClassBuilder<CullDistances>& c) {
    c.field("maxDistance", &CullDistances::maxDistance).field("alwaysVisibleLayers", &CullDistances::alwaysVisibleLayers);
}

HE_REGISTER_SCRIPT(CullDistances);

}  // namespace he
