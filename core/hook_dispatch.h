#pragma once
// The one place hooks and calls by name are entered. Every entry is guarded:
// an exception out of a script (above all a missing reference) ends that one
// hook or call, is logged as one error line naming the script class, the
// object and the hook or operation, and the host goes on with the next
// script. What the script did before the throw stays done.

#include <exception>
#include <string_view>

#include "core/scene_script.h"

namespace he {

struct OperationInfo;

class HookDispatch {
public:
    template <class F>
    static bool guarded(SceneScript& s, std::string_view what, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            report(s, what, std::current_exception());
            return false;
        }
    }
    static void report(SceneScript& s, std::string_view what, std::exception_ptr error);

    static void create(SceneScript& s) { guarded(s, "creation", [&] { s.on_create(); }); }
    static void enable(SceneScript& s) { guarded(s, "activation", [&] { s.on_enable(); }); }
    static void disable(SceneScript& s) { guarded(s, "deactivation", [&] { s.on_disable(); }); }
    static void first_frame(SceneScript& s) { guarded(s, "first frame", [&] { s.on_first_frame(); }); }
    static void frame(SceneScript& s) { guarded(s, "frame tick", [&] { s.on_frame(); }); }
    static void physics(SceneScript& s) { guarded(s, "physics tick", [&] { s.on_physics(); }); }
    static void trigger_enter(SceneScript& s, Collider& other) { guarded(s, "trigger entry", [&] { s.on_trigger_enter(other); }); }
    static void trigger_exit(SceneScript& s, Collider& other) { guarded(s, "trigger exit", [&] { s.on_trigger_exit(other); }); }
    static void tap(SceneScript& s) { guarded(s, "tap", [&] { s.on_tap(); }); }
    static void pointer_down(SceneScript& s, const PointerEvent& e) { guarded(s, "pointer press", [&] { s.on_pointer_down(e); }); }
    static void pointer_up(SceneScript& s, const PointerEvent& e) { guarded(s, "pointer release", [&] { s.on_pointer_up(e); }); }
    static void begin_drag(SceneScript& s, const PointerEvent& e) { guarded(s, "drag start", [&] { s.on_begin_drag(e); }); }
    static void drag(SceneScript& s, const PointerEvent& e) { guarded(s, "drag", [&] { s.on_drag(e); }); }
    static void end_drag(SceneScript& s, const PointerEvent& e) { guarded(s, "drag end", [&] { s.on_end_drag(e); }); }
    // Calls an operation by name; a name the script's class lacks does nothing and returns false.
    static bool call(SceneScript& s, std::string_view operation);
    static void call(SceneScript& s, const OperationInfo& op);
    // Steps a routine of `s` up to its next wait (or its end).
    static void resume(SceneScript& s, Routine::Handle routine);
};

}  // namespace he
