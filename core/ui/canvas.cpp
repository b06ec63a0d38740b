#include "core/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui/ui_layer.h"
#include "core/ui/ui_rect.h"

namespace he {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("scaleMode", &Canvas::scale_mode_);
    c.field("scaleFactor", &Canvas::scale_factor_);
    c.field("referenceResolution", &Canvas::reference_resolution_);
    c.field("matchWidthOrHeight", &Canvas::match_);
    c.field("sortingOrder", &Canvas::sorting_order_);
}

HE_REGISTER_PART(Canvas);

namespace {
Vec2 screen_size(const Host& host) {
    Input& in = const_cast<Host&>(host).input();
    // A window being created or minimised can report nothing; a pixel keeps the layout finite.
    return {static_cast<float>(std::max(in.screen_width(), 1)), static_cast<float>(std::max(in.screen_height(), 1))};
}
}  // namespace

float Canvas::scale() const {
    // Asked for by every rectangle placed against the canvas: the logarithms
    // are worked out again only when the screen or the settings change.
    Vec2 screen = screen_size(host());
    ScaleInputs now{screen, scale_mode_, scale_factor_, reference_resolution_, match_};
    if (scale_known_ && now == scale_inputs_) return scale_;
    scale_inputs_ = now;
    scale_known_ = true;
    scale_ = compute_scale(screen);
    return scale_;
}

float Canvas::compute_scale(Vec2 screen) const {
    float s = scale_factor_;
    if (scale_mode_ == CanvasScaleMode::ScaleWithScreenSize) {
        Vec2 reference = glm::max(reference_resolution_, Vec2(1e-3f));
        // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
        float m = std::clamp(match_, 0.0f, 1.0f);
        float log_w = std::log2(screen.x / reference.x);
        float log_h = std::log2(screen.y / reference.y);
        s = std::exp2(log_w + (log_h - log_w) * m);
    }
    return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

Vec2 Canvas::size() const { return screen_size(host()) / scale(); }

void Canvas::refresh_cache() const {
    uint64_t version = object().scene().structure_version();
    if (cached_version_ == version) return;
    cached_version_ = version;
    root_ = true;
    for (SceneObject* o = object().parent(); o && root_; o = o->parent())
        if (o->get_part<Canvas>()) root_ = false;
    rects_.clear();
    std::vector<SceneObject*> stack(object().children().rbegin(), object().children().rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (auto* r = o->get_part<UIRect>()) rects_.push_back(r);
        stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
    }
}

bool Canvas::is_root() const {
    refresh_cache();
    return root_;
}

void Canvas::place() {
    if (!is_root()) return;
    Placement& pl = object().placement();
    float s = scale();
    Vec2 screen = screen_size(host());
    pl.set_position({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    pl.set_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Vec3 parent_scale = pl.parent() ? pl.parent()->lossy_scale() : Vec3(1.0f);
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    pl.set_local_scale({divide(s, parent_scale.x), divide(s, parent_scale.y), divide(s, parent_scale.z)});
}

void Canvas::layout() {
    if (!is_root()) return;
    // Placing a rectangle never changes the hierarchy: the list holds. With
    // the hierarchy, the screen and the scale as the last pass left them,
    // the canvas's own placement and every anchor reference still hold too
    // (the rectangles' setters re-place what they change at once), so only
    // a rectangle whose Placement a script moved has anything to take over;
    // when no placement in the scene changed at all, none has.
    const Vec2 screen = screen_size(host());
    const float s = scale();
    const Scene& scene = object().scene();
    const bool same_frame = laid_out_ && laid_out_version_ == cached_version_ && laid_out_screen_ == screen && laid_out_scale_ == s;
    if (same_frame && laid_out_moves_ == scene.placement_changes()) return;
    place();
    for (UIRect* r : rects_)
        if (!same_frame || r->moved_since_placed()) r->sync();
    laid_out_ = true;
    laid_out_version_ = cached_version_;
    laid_out_screen_ = screen;
    laid_out_scale_ = s;
    laid_out_moves_ = scene.placement_changes();
}

void Canvas::on_part_activated() {
    if (auto* ui = host().service<UILayer>()) ui->add_canvas(*this);
    layout();
}

void Canvas::on_part_deactivated() {
    if (auto* ui = host().service<UILayer>()) ui->remove_canvas(*this);
}

}  // namespace he
