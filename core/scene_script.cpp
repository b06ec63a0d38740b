#include "core/scene_script.h"

#include <algorithm>

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/scene.h"

namespace he {

Placement& SceneScript::placement() const { return object().placement(); }
Log& SceneScript::log() const { return host().log(); }

bool SceneScript::call_operation(std::string_view operation) {
    const OperationInfo* op = part_class().operation(operation);
    if (!op || destroyed()) return false;
    return HookDispatch::guarded(*this, op->name, [&] { op->invoke(*this); });
}

void SceneScript::delayed_call(std::string_view operation, float delay) {
    delayed_call_repeating(operation, delay, -1.0f);
}

void SceneScript::delayed_call_repeating(std::string_view operation, float delay, float interval) {
    if (destroyed()) return;
    const OperationInfo* op = part_class().operation(operation);
    if (!op) {
        // Doing nothing is the rule; the warning is for the scene's author.
        log().warning(part_class().name() + " on " + object().path() + " has no operation '" + std::string(operation) +
                          "' to call later",
                      object().path());
        return;
    }
    Scene& scene = object().scene();
    scene.scheduler().call_at(*this, *op, host().time().now() + std::max(0.0f, delay), interval);
}

void SceneScript::start_routine(Routine routine) {
    if (destroyed() || routine.finished()) return;
    Routine::Handle h = routine.handle();
    h.promise().owner = this;
    // Finished routines are dropped here rather than in the hot path.
    std::erase_if(routines_, [](const Routine& r) { return r.finished(); });
    routines_.push_back(std::move(routine));
    HookDispatch::resume(*this, h);
}

size_t SceneScript::running_routines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.finished(); }));
}

void SceneScript::end_routines() {
    // Ended, not freed: the routine that is running may be the one that
    // destroyed this script, and its frame must outlive the step it is in.
    // The frames go with the script's memory at the end of the frame.
    for (Routine& r : routines_)
        if (r.handle()) r.handle().promise().finished = true;
}

void SceneScript::refresh_tick_state() {
    ticks_every_frame_ = active() && first_frame_done_ && !skips(kFrame);
    const TickState state = ticks_every_frame_              ? kTickFrame
                            : active() && !first_frame_done_ ? kTickFirstFrame
                                                             : kTickNone;
    // Template copies are built before the scene lists them: no slot yet.
    Scene& scene = object().scene();
    if (tick_slot_ < scene.scripts_.size() && scene.scripts_[tick_slot_] == this) scene.tick_flags_[tick_slot_] = state;
}

void SceneScript::on_part_activated() {
    refresh_tick_state();
    if (!created_) {
        created_ = true;
        HookDispatch::create(*this);
        if (destroyed() || !object().active_in_hierarchy()) return;
    }
    HookDispatch::enable(*this);
}

void SceneScript::on_part_deactivated() {
    refresh_tick_state();
    HookDispatch::disable(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    SceneScript& owner = *p.owner;
    // A routine whose script was destroyed in this step stays suspended until its frame is freed.
    if (owner.destroyed() || p.finished) return;
    owner.object().scene().scheduler().resume_at(owner, h, owner.host().time().now() + std::max(0.0f, seconds));
}

}  // namespace he
