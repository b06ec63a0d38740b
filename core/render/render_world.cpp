#include "core/render/render_world.h"

#include <algorithm>

#include "core/host.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"

namespace he {

// Late in the frame, after animation and sound, but before a drawing back end
// that reads the lines.
HE_REGISTER_SERVICE(RenderWorld, 900);

namespace {
template <class T>
void add_once(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void remove_from(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}
}  // namespace

Camera* RenderWorld::drawing_camera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (c->can_draw() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Camera* RenderWorld::main_camera() const {
    for (Camera* c : cameras_)
        if (c->can_draw() && c->object().compare_tag("MainCamera")) return c;
    return nullptr;
}

void RenderWorld::add(Camera& c) { add_once(cameras_, c); }
void RenderWorld::remove(Camera& c) { remove_from(cameras_, c); }
void RenderWorld::add(Light& l) { add_once(lights_, l); }
void RenderWorld::remove(Light& l) { remove_from(lights_, l); }
void RenderWorld::add(MeshRenderer& r) { add_once(renderers_, r); }
void RenderWorld::remove(MeshRenderer& r) { remove_from(renderers_, r); }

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
