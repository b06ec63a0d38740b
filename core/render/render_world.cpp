#include "core/render/render_world.h"

#include <algorithm>

#include "core/host.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"

namespace he {

// Late in the frame, after animation and sound, but before a drawing back end
// that reads the lines.
HE_REGISTER_SERVICE(RenderWorld, kDrawing);

Camera* RenderWorld::drawing_camera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_.items())
        if (c->can_draw() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Camera* RenderWorld::main_camera() const {
    for (Camera* c : cameras_.items())
        if (c->can_draw() && c->object().compare_tag("MainCamera")) return c;
    return nullptr;
}

void RenderWorld::add(Camera& c) { cameras_.add(&c); }
void RenderWorld::remove(Camera& c) { cameras_.remove(&c); }
void RenderWorld::add(Light& l) { lights_.add(&l); }
void RenderWorld::remove(Light& l) { lights_.remove(&l); }
void RenderWorld::add(MeshRenderer& r) { renderers_.add(&r); }
void RenderWorld::remove(MeshRenderer& r) { renderers_.remove(&r); }

void RenderWorld::late_frame(float dt) { debug_lines_.age(dt); }

void RenderWorld::scene_started(Scene& /*scene*/) {
    // The old scene lingers until the frame ends; nothing of it may be drawn
    // meanwhile. Its parts still leave the lists when it goes, which is harmless.
    cameras_.clear();
    lights_.clear();
    renderers_.clear();
    debug_lines_.clear();
}

}  // namespace he
