/*
 * Turns anchors, pivot, offset and size delta into a local position in the object's Placement.
 * Sizes are worked out on request by climbing through parent rectangles towards a root canvas,
 * while positions are written by place() together with a record of what was written. Comparing the
 * Placement with that record lets sync() take over a script's move instead of undoing it. Hit
 * tests and screen bounds refresh the chain of ancestors first, so that they work on current
 * placements.
 */
#include "core/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui/canvas.h"

namespace he {

void UIRect::describe(ClassBuilder<UIRect>& c) {
    c.field("anchorMin", &UIRect::anchor_min_);
    c.field("anchorMax", &UIRect::anchor_max_);
    c.field("pivot", &UIRect::pivot_);
    c.field("anchoredPosition", &UIRect::anchored_position_);
    c.field("sizeDelta", &UIRect::size_delta_);
}

HE_REGISTER_PART(UIRect);

namespace {
Canvas* root_canvas_on(const SceneObject& o) {
    Canvas* c = o.get_part<Canvas>();
    return c && c->is_root() ? c : nullptr;
}
}  // namespace

const UIRect::Links& UIRect::links() const {
    uint64_t version = object().scene().structure_version();
    if (links_.version != version) {
        links_.version = version;
        links_.own_canvas = root_canvas_on(object());
        SceneObject* p = object().parent();
        links_.parent_canvas = p ? root_canvas_on(*p) : nullptr;
        links_.parent_rect = p ? p->get_part<UIRect>() : nullptr;
    }
    return links_;
}

bool UIRect::driven_by_canvas() const { return links().own_canvas != nullptr; }

UIRect::Frame UIRect::parent_frame() const {
    const Links& l = links();
    // The canvas is asked first because a root canvas drives its own rectangle: its children must
    // see the canvas size and a centred pivot, not the fields of a UIRect beside it.
    if (l.parent_canvas) return {l.parent_canvas->size(), Vec2(0.5f)};
    if (l.parent_rect) return {l.parent_rect->size(), l.parent_rect->pivot_};
    // A plain object in the chain is a point at its origin: anchors collapse onto it.
    return {};
}

Vec2 UIRect::pivot() const { return driven_by_canvas() ? Vec2(0.5f) : pivot_; }

Vec2 UIRect::size() const {
    if (Canvas* c = links().own_canvas) return c->size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
    // 0.5 + 20 = 420. When both anchors coincide the parent's size drops out.
    return parent_frame().size * (anchor_max_ - anchor_min_) + size_delta_;
}

Rect2 UIRect::local_rect() const {
    Vec2 s = size();
    Vec2 min = -pivot() * s;
    return {min, min + s};
}

Vec2 UIRect::anchor_reference() const {
    Frame parent = parent_frame();
    Vec2 parent_min = -parent.pivot * parent.size;
    // The own pivot picks the point between the two anchors. In a parent 800 wide with pivot 0.5,
    // anchors 0.25 and 0.75 and an own pivot of 0 give -400 + 800 * 0.25 = -200.
    Vec2 anchor = anchor_min_ + (anchor_max_ - anchor_min_) * pivot_;
    return parent_min + parent.size * anchor;
}

Vec2 UIRect::anchored_position() const {
    if (placed_) {
        Vec2 local(object().placement().local_position());
        // A local position that differs from the last one written is a script's move. It is
        // measured from the reference used for that write, so a parent resized since then does not
        // distort the offset.
        if (local != placed_local_) return local - placed_reference_;
    }
    return anchored_position_;
}

void UIRect::place(Vec2 anchored) {
    anchored_position_ = anchored;
    if (driven_by_canvas()) return;
    Placement& pl = object().placement();
    Vec2 reference = anchor_reference();
    Vec2 xy = reference + anchored;
    // Only x and y belong to the layout; the depth a script or the scene gave the control is kept.
    pl.set_local_position({xy.x, xy.y, pl.local_position().z});
    placed_ = true;
    placed_local_ = xy;
    placed_reference_ = reference;
}

void UIRect::sync() { place(anchored_position()); }

bool UIRect::moved_since_placed() const { return !placed_ || Vec2(object().placement().local_position()) != placed_local_; }

void UIRect::set_anchored_position(Vec2 p) { place(p); }

void UIRect::set_anchor_min(Vec2 a) {
    // The offset is kept, with any move made through the Placement, so the control shifts along
    // with its anchor point. The rectangles below are rewritten because this one's size depends on
    // the anchors.
    Vec2 keep = anchored_position();
    anchor_min_ = a;
    place(keep);
    refresh_subtree();
}

void UIRect::set_anchor_max(Vec2 a) {
    Vec2 keep = anchored_position();
    anchor_max_ = a;
    place(keep);
    refresh_subtree();
}

void UIRect::set_pivot(Vec2 p) {
    Vec2 keep = anchored_position();
    pivot_ = p;
    place(keep);
    refresh_subtree();
}

void UIRect::set_size_delta(Vec2 d) {
    size_delta_ = d;
    refresh_subtree();
}

void UIRect::refresh_chain() {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = &object(); o; o = o->parent()) chain.push_back(o);
    // Goes from the topmost ancestor down, so each rectangle is placed after everything it hangs
    // from.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* c = root_canvas_on(**it)) c->place();
        if (auto* r = (*it)->get_part<UIRect>()) r->sync();
    }
}

void UIRect::refresh_subtree() {
    sync();
    std::vector<SceneObject*> stack(object().children().rbegin(), object().children().rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (auto* r = o->get_part<UIRect>()) r->sync();
        stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
    }
}

bool UIRect::screen_to_local(Vec2 screen, Vec2& local) {
    refresh_chain();
    const Placement& pl = object().placement();
    // Screen-space controls are seen straight along the depth axis.
    const Vec3 from{screen.x, screen.y, 0.0f};
    const Vec3 along = axis::forward;
    Vec3 normal = pl.forward();
    float facing = glm::dot(along, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // Solves for the point where the line of sight meets the rectangle's plane. An unrotated
    // rectangle at depth 30 is met at z = 30, whatever the screen point.
    float t = glm::dot(pl.position() - from, normal) / facing;
    Vec3 p = pl.inverse_transform_point(from + along * t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vec2(p);
    return true;
}

bool UIRect::contains_screen_point(Vec2 screen) {
    Vec2 local;
    return screen_to_local(screen, local) && local_rect().contains(local);
}

Rect2 UIRect::screen_rect() {
    refresh_chain();
    Rect2 r = local_rect();
    const Placement& pl = object().placement();
    // Starts inside out so that the first corner sets both bounds. All four corners are needed,
    // since under rotation any of them can be the outermost.
    Rect2 out{Vec2(INFINITY), Vec2(-INFINITY)};
    for (Vec2 corner : {r.min, r.max, Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.min.y)}) {
        Vec2 s(pl.transform_point({corner.x, corner.y, 0.0f}));
        out.min = glm::min(out.min, s);
        out.max = glm::max(out.max, s);
    }
    return out;
}

void UIRect::on_part_copied(const Part& original) {
    // The copy may land under another parent: it keeps the anchored position, not the pixels.
    anchored_position_ = static_cast<const UIRect&>(original).anchored_position();
    // Makes the next sync place the copy from the stored offset, rather than compare its Placement
    // with a record that belongs to another position.
    placed_ = false;
}

}  // namespace he
