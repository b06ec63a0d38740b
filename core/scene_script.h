#pragma once
// The base of every game script. A script is a plain class: public fields
// for the scene's settings, private working fields, and operations without
// arguments or results that buttons, animation events and delayed calls
// invoke by name. The host calls the hooks below at fixed moments; a hook a
// script does not override is skipped after its first call.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "core/part.h"
#include "core/ref.h"
#include "core/routine.h"

namespace he {

class Collider;
class Log;
class Placement;

// What a screen control's pointer event carries.
struct PointerEvent {
    int pointer_id = 0;        // finger id, or negative for the mouse
    Vec2 position{0.0f};       // screen pixels, origin at the lower-left corner
    Vec2 delta{0.0f};          // movement since the last event of this pointer
    Vec2 press_position{0.0f}; // where the press began
    SceneObject* press_camera = nullptr;  // the camera that delivered the press (may be none)
    bool dragging = false;     // a drag is in progress
};

class SceneScript : public Part {
public:
    static const char* kind_name() { return "script"; }

    // The script's own placement and object.
    Placement& placement() const;
    Log& log() const;

    // Runs the named operation of this script after `delay` seconds of game
    // time. Requests are independent; a name this script lacks does nothing.
    void delayed_call(std::string_view operation, float delay);
    // The same, then again every `interval` seconds until the script ends.
    void delayed_call_repeating(std::string_view operation, float delay, float interval);
    // Runs the named operation of this script now, guarded as the host guards
    // a hook: an exception out of it ends it and is logged. True when it ran
    // to its end; false when it threw, or this script is destroyed or lacks it.
    bool call_operation(std::string_view operation);
    // Starts a waiting routine: it runs at once up to its first wait.
    void start_routine(Routine routine);
    // Routines still running.
    size_t running_routines() const;

    // Hook moments, in the order the host uses them.
    enum Hook : uint32_t {
        kFirstFrame = 1u << 0,
        kFrame = 1u << 1,
        kPhysics = 1u << 2,
    };
    bool skips(Hook h) const { return (unused_hooks_ & h) != 0; }
    // Active, past its first frame and with a frame hook: the common case of
    // the frame loop (which reads it from the scene's dense tick flags).
    bool ticks_every_frame() const { return ticks_every_frame_; }
    // What the frame loop does with a script this frame (Scene::tick_flags()).
    enum TickState : uint8_t {
        kTickNone = 0,        // inactive, or past its first frame without a frame hook
        kTickFrame = 1,       // the common case: ticks_every_frame()
        kTickFirstFrame = 2,  // active and waiting for its first frame
    };

protected:
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_first_frame() { unused_hooks_ |= kFirstFrame; }
    virtual void on_frame() {
        unused_hooks_ |= kFrame;
        refresh_tick_state();
    }
    virtual void on_physics() { unused_hooks_ |= kPhysics; }
    // Another collider entered or left this object's trigger volume, or this
    // object's collider entered or left someone's volume.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    // A tap on the screen hit this object's collider.
    virtual void on_tap() {}
    // Pointer events on the screen control this script sits on.
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}

    void on_part_activated() override;
    void on_part_deactivated() override;

private:
    friend class Host;
    friend class Scene;
    friend class HookDispatch;
    friend class Scheduler;
    void end_routines();
    // Recomputes ticks_every_frame_ and the script's byte in the scene's
    // tick flags; called whenever activity, the first frame or the hooks change.
    void refresh_tick_state();

    uint32_t unused_hooks_ = 0;
    bool created_ = false;
    bool first_frame_done_ = false;
    bool ticks_every_frame_ = false;
    uint32_t tick_slot_ = 0;  // index in the scene's scripts and tick flags
    uint32_t pending_calls_ = 0;  // delayed calls and routine waits queued for this script
    std::vector<Routine> routines_;
};

}  // namespace he
