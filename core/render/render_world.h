#pragma once
// What the drawing back end reads each frame: the cameras, lights and
// renderers on active objects, which camera draws, and the debug lines.
// Parts enter it when their object becomes active and leave when it stops.

#include <vector>

#include "core/host_service.h"
#include "core/slot_list.h"
#include "core/render/debug_lines.h"

namespace he {

class Camera;
class Host;
class Light;
class MeshRenderer;

class RenderWorld : public HostService {
public:
    explicit RenderWorld(Host&) {}

    // Parts on active objects, in the order they became active.
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }

    // The camera that draws the screen: of the enabled cameras on active objects,
    // the highest depth; at equal depth the one that became active first. Null when none may draw.
    Camera* drawing_camera() const;
    // The first enabled camera on an active object tagged "MainCamera", or null.
    Camera* main_camera() const;

    // Lines for the scene view.
    DebugLines& debug_lines() { return debug_lines_; }

    // Entry and exit of parts, from their activation and deactivation.
    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);

    // Ages the debug lines by the frame's game time.
    void late_frame(float dt) override;
    // Forgets the old scene's parts and lines.
    void scene_started(Scene& scene) override;

private:
    SlotList<Camera> cameras_;
    SlotList<Light> lights_;
    SlotList<MeshRenderer> renderers_;
    DebugLines debug_lines_;
};

}  // namespace he
