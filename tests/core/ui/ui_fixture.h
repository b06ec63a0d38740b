#pragma once
// A host with a screen-space canvas at 1280x720 and helpers to lay out
// controls and to feed touches and the mouse frame by frame.

#include <string>
#include <utility>
#include <vector>

#include "core/registry.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/ui_layer.h"
#include "core/ui/ui_rect.h"
#include "support/host_fixture.h"

namespace he::testing {

// Records every pointer event its object receives.
class UiTestPointerLog : public SceneScript {
public:
    static void describe(ClassBuilder<UiTestPointerLog>&) {}
    std::vector<std::pair<std::string, PointerEvent>> events;
    std::vector<std::string>* sink = nullptr;  // also gets the kinds; outlives a replaced scene

    // The event kinds in arrival order, joined by spaces.
    std::string kinds() const {
        std::string out;
        for (const auto& [kind, e] : events) out += (out.empty() ? "" : " ") + kind;
        return out;
    }
    const PointerEvent& last(const std::string& kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == kind) return it->second;
        throw std::runtime_error("no " + kind + " event");
    }

    void on_pointer_down(const PointerEvent& e) override { record("down", e); }
    void on_pointer_up(const PointerEvent& e) override { record("up", e); }
    void on_begin_drag(const PointerEvent& e) override { record("begin", e); }
    void on_drag(const PointerEvent& e) override { record("drag", e); }
    void on_end_drag(const PointerEvent& e) override { record("end", e); }

private:
    void record(const char* kind, const PointerEvent& e) {
        events.emplace_back(kind, e);
        if (sink) sink->push_back(kind);
    }
};

class UiTest : public HostTest {
protected:
    UiTest() : canvas_object(make("Canvas")), canvas(canvas_object.add_part<Canvas>()) {}

    UILayer& ui() { return *host.service<UILayer>(); }

    // A rectangle under `parent` with both anchors at `anchor`.
    SceneObject& rect(const std::string& name, SceneObject& parent, Vec2 anchored, Vec2 size, Vec2 anchor = Vec2(0.5f),
                      Vec2 pivot = Vec2(0.5f)) {
        SceneObject& o = make(name, &parent);
        UIRect& r = o.add_part<UIRect>();
        r.set_anchor_min(anchor);
        r.set_anchor_max(anchor);
        r.set_pivot(pivot);
        r.set_size_delta(size);
        r.set_anchored_position(anchored);
        return o;
    }
    // An image control (takes pointers) under `parent`.
    SceneObject& image(const std::string& name, SceneObject& parent, Vec2 anchored, Vec2 size) {
        SceneObject& o = rect(name, parent, anchored, size);
        o.add_part<Image>();
        return o;
    }
    UiTestPointerLog& log_on(SceneObject& o) { return o.add_part<UiTestPointerLog>(); }

    // Screen point of the canvas centre plus an offset, in pixels.
    static Vec2 centre(Vec2 offset = Vec2(0.0f)) { return Vec2(640.0f, 360.0f) + offset; }

    // One frame with these touches.
    void touches(std::vector<Touch> list) {
        InputFrame f = base_;
        f.touches = std::move(list);
        host.step(1.0f / 60.0f, std::move(f));
    }
    void touch(int id, TouchPhase phase, Vec2 at) { touches({Touch{id, phase, at, Vec2(0.0f)}}); }
    // One frame with the mouse at `at`, the primary button going down and/or up in it.
    void mouse(Vec2 at, bool down, bool up) {
        InputFrame f = base_;
        f.mouse_position = at;
        if (down) f.keys_down.push_back(key::Mouse0);
        if (up) f.keys_up.push_back(key::Mouse0);
        host.step(1.0f / 60.0f, std::move(f));
    }
    // One frame on a screen of this size, without pointers.
    void screen(int w, int h) {
        base_.screen_width = w;
        base_.screen_height = h;
        touches({});
    }

    SceneObject& canvas_object;
    Canvas& canvas;

private:
    InputFrame base_;
};

}  // namespace he::testing
