#include "core/scheduler.h"

#include <algorithm>

#include "core/hook_dispatch.h"

namespace he {

void Scheduler::push(Entry e) {
    e.seq = next_seq_++;
    ++e.script->pending_calls_;
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

Scheduler::Entry Scheduler::pop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = heap_.back();
    heap_.pop_back();
    --e.script->pending_calls_;
    return e;
}

void Scheduler::call_at(SceneScript& script, const OperationInfo& op, double due, float interval) {
    push(Entry{due, 0, &script, &op, {}, interval});
}

void Scheduler::resume_at(SceneScript& script, std::coroutine_handle<> routine, double due) {
    push(Entry{due, 0, &script, nullptr, routine, -1.0f});
}

void Scheduler::run(Entry& e) {
    if (e.op) {
        // Re-queued before the call, so a call that ends its own script takes the repeat with it.
        if (e.interval >= 0.0f) push(Entry{e.due + e.interval, 0, e.script, e.op, {}, e.interval});
        HookDispatch::call(*e.script, *e.op);
    } else {
        HookDispatch::resume(*e.script, Routine::Handle::from_address(e.routine.address()));
    }
}

void Scheduler::cancel(SceneScript& script) {
    if (script.pending_calls_ == 0) return;
    std::erase_if(heap_, [&](const Entry& e) { return e.script == &script; });
    std::make_heap(heap_.begin(), heap_.end(), Later{});
    script.pending_calls_ = 0;
}

}  // namespace he
