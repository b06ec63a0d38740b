/*
 * Turns what scripts throw into log lines, and steps routines, whose errors are picked up from the
 * promise after each step instead of coming through guarded().
 */
#include "core/hook_dispatch.h"

#include "core/host.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void HookDispatch::report(SceneScript& s, std::string_view what, std::exception_ptr error) {
    std::string reason;
    try {
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        reason = e.what();
    } catch (const std::exception& e) {
        reason = std::string("exception: ") + e.what();
    } catch (...) {
        reason = "unknown exception";
    }
    std::string object = s.object().path();
    s.host().log().error(s.part_class().name() + " on " + object + ", " + std::string(what) + ": " + reason, object);
}

bool HookDispatch::call(SceneScript& s, std::string_view operation) {
    const OperationInfo* op = s.part_class().operation(operation);
    if (!op) return false;
    call(s, *op);
    return true;
}

// A destroyed script is skipped without a log line; the overload by name still returns true then,
// as its result tells only that the operation exists.
void HookDispatch::call(SceneScript& s, const OperationInfo& op) {
    if (s.destroyed()) return;
    guarded(s, op.name, [&] { op.invoke(s); });
}

void HookDispatch::resume(SceneScript& s, Routine::Handle routine) {
    if (s.destroyed() || !routine || routine.done()) return;
    routine.promise().scheduler = &s.object().scene().scheduler();
    routine.resume();
    if (auto error = routine.promise().error) {
        // Cleared before reporting, so that one error gives one log line.
        routine.promise().error = nullptr;
        report(s, "routine", error);
    }
}

}  // namespace he
