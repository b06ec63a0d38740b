/*
 * Turns touches and mouse state into pointer hooks and button clicks. route() feeds contacts
 * through press, move and release, which share the list of held pointers: a press fixes the
 * receiver, and later events go to it wherever the pointer is. Each of the three returns false
 * once a script has changed the scene, and route() then stops, because the rest of the frame's
 * input was aimed at the old scene.
 */
#include "core/ui/pointer_router.h"

#include <algorithm>

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/ui_layer.h"

namespace he {

void PointerRouter::route() {
    epoch_ = host_.scene_epoch();
    const Input& in = host_.input();
    // Touches stay in the frame's list for scripts that read them raw; we only look.
    const std::vector<Touch> touches = in.touches();
    for (const Touch& t : touches) {
        bool go = true;
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again while still tracked gets its old press cancelled
                // first, so each id has one entry at most.
                if (find(t.finger_id)) go = release(t.finger_id, t.position, true);
                go = go && press(t.finger_id, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: go = move(t.finger_id, t.position); break;
            case TouchPhase::Ended: go = release(t.finger_id, t.position, false); break;
            case TouchPhase::Cancelled: go = release(t.finger_id, t.position, true); break;
        }
        if (!go) return;
    }
    // A finger that left the list without ending is lost: cancel it where it was last seen.
    std::vector<std::pair<int, Vec2>> lost;
    // Collected first, since release() erases from pointers_; the mouse, with id -1, is not in the
    // touch list and is left out.
    for (const Pointer& p : pointers_)
        if (p.id >= 0 && std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.finger_id == p.id; }))
            lost.emplace_back(p.id, p.last_position);
    for (auto [id, at] : lost)
        if (!release(id, at, true)) return;

    constexpr int kMouse = -1;
    // The mouse button belongs to the real mouse, not to a finger playing the pointer.
    const Vec2 mouse = in.frame().mouse_position;
    if (in.key_down(key::Mouse0)) {
        if (find(kMouse) && !release(kMouse, mouse, true)) return;
        if (!press(kMouse, mouse)) return;
    } else if (find(kMouse) && in.key_held(key::Mouse0)) {
        if (!move(kMouse, mouse)) return;
    }
    // A button pressed and let go within one frame is pressed above and released here. Without a
    // key-up, the press counts as cancelled and cannot click.
    if (find(kMouse) && !in.key_held(key::Mouse0)) release(kMouse, mouse, !in.key_up(key::Mouse0));
}

PointerRouter::Pointer* PointerRouter::find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

SceneObject* PointerRouter::receiver_for(SceneObject& control) {
    // A bare image (a joystick's knob, a panel's frame) passes its pointer up
    // to the nearest object that has something to say about it.
    for (SceneObject* o = &control; o; o = o->parent()) {
        if (o->get_part<Button>() || o->get_part<SceneScript>()) return o;
        // The root canvas's own script or button still counts, as it is tested first; nothing
        // above the canvas does.
        if (auto* c = o->get_part<Canvas>(); c && c->is_root()) break;
    }
    return &control;
}

bool PointerRouter::press(int id, Vec2 at) {
    PointerEvent e;
    e.pointer_id = id;
    e.position = at;
    e.press_position = at;
    SceneObject* control = ui_.control_at(at);
    if (!control) {
        // No entry is added, so later moves and the release of this pointer do nothing.
        if (unclaimed_) unclaimed_(e);
        host_.settle();
        return alive();
    }
    SceneObject* receiver = receiver_for(*control);
    pointers_.push_back({id, at, at, Ref<SceneObject>(receiver), false});
    if (auto* b = receiver->get_part<Button>(); b && b->interactable()) b->pressed_ = true;
    return deliver(Ref<SceneObject>(receiver), &HookDispatch::pointer_down, e);
}

bool PointerRouter::move(int id, Vec2 at) {
    Pointer* p = find(id);
    if (!p || at == p->last_position) return true;
    PointerEvent e;
    e.pointer_id = id;
    e.position = at;
    e.delta = at - p->last_position;
    e.press_position = p->press_position;
    e.dragging = p->dragging;
    // Copied out because nothing reads the entry once a hook has run.
    const Ref<SceneObject> receiver = p->receiver;
    // With a threshold of 10, a press at x 0 that moves to 4 and then 12 sends nothing at 4; at 12
    // both begin_drag and drag carry a delta of 12.
    if (!p->dragging) {
        // Below the threshold nothing is delivered, so the movement adds up into the drag's first delta.
        if (glm::length(at - p->press_position) < drag_threshold_) return true;
        p->dragging = true;
        p->last_position = at;
        if (!deliver(receiver, &HookDispatch::begin_drag, e)) return false;
        e.dragging = true;
    } else {
        p->last_position = at;
    }
    return deliver(receiver, &HookDispatch::drag, e);
}

bool PointerRouter::release(int id, Vec2 at, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return true;
    const Pointer p = *it;
    pointers_.erase(it);
    PointerEvent e;
    e.pointer_id = id;
    e.position = at;
    e.delta = at - p.last_position;
    e.press_position = p.press_position;
    e.dragging = p.dragging;
    // Looked up afresh at each use, as the pointer_up hook may destroy the receiver.
    auto button = [&]() -> Button* {
        SceneObject* r = p.receiver.get_if();
        return r ? r->get_part<Button>() : nullptr;
    };
    if (Button* b = button()) b->pressed_ = false;
    if (!deliver(p.receiver, &HookDispatch::pointer_up, e)) return false;
    if (Button* b = button(); b && !cancelled) {
        SceneObject* over = ui_.control_at(at);
        // Compares receivers, not controls, so a press on a button's frame and a release on its
        // picture still click.
        if (over && receiver_for(*over) == p.receiver.get_if()) {
            b->click();
            if (!alive()) return false;
        }
    }
    // Comes after the click, which a drag does not prevent.
    if (p.dragging) return deliver(p.receiver, &HookDispatch::end_drag, e);
    return true;
}

bool PointerRouter::deliver(const Ref<SceneObject>& receiver, Hook hook, const PointerEvent& e) {
    SceneObject* o = receiver.get_if();
    if (!o) return true;
    for (SceneScript* s : o->get_parts<SceneScript>()) {
        // Tested for each script, because one called before it may have destroyed it or hidden the
        // object.
        if (s->destroyed() || !o->active_in_hierarchy()) continue;
        hook(*s, e);
        host_.settle();
        if (!alive()) return false;
    }
    return true;
}

bool PointerRouter::alive() const { return host_.scene_epoch() == epoch_; }

}  // namespace he
