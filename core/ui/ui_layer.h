#pragma once
// The UI layer of the host: it keeps the root canvases, writes their layout
// into the placements before and after the frame ticks, and routes the
// frame's pointers (touches, and the primary mouse button as pointer -1)
// to the screen controls under them before the scripts' frame ticks.

#include <functional>
#include <vector>

#include "core/host_service.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/ui/pointer_router.h"

namespace he {

class Canvas;
class Host;
class SceneObject;

class UILayer : public HostService {
public:
    explicit UILayer(Host& host);

    // Root canvases, back to front: ascending sorting order, then activation order.
    std::vector<Canvas*> canvases() const;
    // Every object shown by the root canvases, back to front: hierarchy order, later siblings on top.
    std::vector<SceneObject*> draw_order() const;
    // The topmost control under a screen point that takes pointers (an
    // image that is a raycast target, or a button), or nullptr.
    SceneObject* control_at(Vec2 screen) const;
    // Writes the layout of every root canvas into the placements.
    void layout();

    // Fires a button's bindings as a release over it would (the runner's
    // timeline presses); false when the object has no button, or it is hidden or not interactable.
    bool press(SceneObject& button);

    // Receives presses that no control took (the physics layer turns them into taps).
    void set_unclaimed_press_handler(UnclaimedPressHandler handler) { router_.set_unclaimed_press_handler(std::move(handler)); }
    // Pixels a pointer must move from its press before a drag starts.
    float drag_threshold() const { return router_.drag_threshold(); }
    void set_drag_threshold(float pixels) { router_.set_drag_threshold(pixels); }

    // Canvases register here while active.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

    // Lays out, then routes this frame's pointers.
    void before_frame(float dt) override;
    // Lays out again for the drawing.
    void late_frame(float dt) override;
    // Drops the pointers and canvases of the old scene.
    void scene_started(Scene& scene) override;

private:
    void root_canvases(std::vector<Canvas*>& out) const;

    Host& host_;
    std::vector<Ref<Canvas>> canvases_;  // activation order
    std::vector<Canvas*> laid_out_;      // layout()'s list, kept so a frame allocates none
    PointerRouter router_;
};

}  // namespace he
