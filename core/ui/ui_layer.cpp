/*
 * Keeps the registered canvases and derives from them, on request, one back-to-front list of shown
 * objects; hit testing walks that list from its end, so what is drawn last is hit first. Each
 * frame writes the layout before the pointers are routed, so that hits are tested against current
 * rectangles, and writes it again late in the frame. A scene start empties both the canvas list
 * and the router.
 */
#include "core/ui/ui_layer.h"

#include <algorithm>

#include "core/host.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/ui_rect.h"

namespace he {

HE_REGISTER_SERVICE(UILayer, kUi);

UILayer::UILayer(Host& host) : host_(host), router_(host, *this) {}

void UILayer::add_canvas(Canvas& canvas) {
    // Removing first keeps a canvas registered once and moves a repeated one to the end of the
    // activation order; the same sweep drops references that are no longer valid.
    remove_canvas(canvas);
    canvases_.emplace_back(&canvas);
}

void UILayer::remove_canvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c.valid() || c.peek() == &canvas; });
}

std::vector<Canvas*> UILayer::canvases() const {
    std::vector<Canvas*> out;
    root_canvases(out);
    return out;
}

void UILayer::root_canvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.get_if(); canvas && canvas->is_root() && canvas->object().active_in_hierarchy()) out.push_back(canvas);
    // Sorted by inserting, which keeps activation order among equals: a scene
    // has a handful of root canvases, and std::stable_sort would take a
    // buffer from the heap twice a frame to order them.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sorting_order() < out[j - 1]->sorting_order(); --j) std::swap(out[j], out[j - 1]);
}

std::vector<SceneObject*> UILayer::draw_order() const {
    std::vector<SceneObject*> out;
    for (Canvas* c : canvases()) {
        std::vector<SceneObject*> stack{&c->object()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->active_in_hierarchy()) continue;
            out.push_back(o);
            // Children are pushed in reverse so that the first sibling is popped first: for
            // children A and B the order is parent, A, everything below A, then B.
            stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
        }
    }
    return out;
}

SceneObject* UILayer::control_at(Vec2 screen) const {
    const std::vector<SceneObject*> order = draw_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject& o = **it;
        auto* image = o.get_part<Image>();
        bool takes = o.get_part<Button>() || (image && image->raycast_target());
        // An object that takes no pointers, has no rectangle or is missed by the point lets the
        // search go on to what lies beneath it.
        if (!takes) continue;
        if (auto* rect = o.get_part<UIRect>(); rect && rect->contains_screen_point(screen)) return &o;
    }
    return nullptr;
}

void UILayer::layout() {
    root_canvases(laid_out_);
    for (Canvas* c : laid_out_) c->layout();
}

bool UILayer::press(SceneObject& object) {
    auto* b = object.get_part<Button>();
    return b && b->click();
}

void UILayer::before_frame(float) {
    layout();
    router_.route();
}

void UILayer::late_frame(float) {
    // Scripts moved and resized controls during the frame: the drawing sees the result.
    if (host_.scene()) layout();
}

void UILayer::scene_started(Scene&) {
    router_.reset();
    canvases_.clear();
}

}  // namespace he
